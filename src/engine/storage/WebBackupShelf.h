#pragma once
#include <string>

#include "engine/storage/BackupShelf.h"

namespace engine {

// Copies of a store in the browser's localStorage, each under the key "<storeName>-backup-<name>",
// beside the store's own key (which a copy can never be taken for). One setItem replaces a copy
// in one step.
class WebBackupShelf final : public BackupShelf {
  public:
    explicit WebBackupShelf(std::string storeName);

    std::vector<std::string> names() const override;
    std::optional<nlohmann::json> read(const std::string& name) const override;
    bool write(const std::string& name, const nlohmann::json& content) override;
    void remove(const std::string& name) override;

    std::string keyOf(const std::string& name) const { return prefix_ + name; }

  private:
    std::string prefix_;
};

}  // namespace engine
