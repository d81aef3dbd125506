#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/saveSystem/IDataSaver.h"

namespace engine {
class StoreBackups;
}

namespace tallyhaven {

// The records of one local store, kept in store order.
//
// On disk a store is {"aSimpleData": [[name, [keys...], [values...]], ...]}. Other properties of
// the store are left as they were found. A store whose "aSimpleData" is not of that shape is moved
// aside, never overwritten, and the game goes on as with no store.
class DataSaver final : public IDataSaver {
  public:
    static inline const std::string SIMPLE_DATA = "aSimpleData";

    // Stores are files of the folder `storeDir`.
    explicit DataSaver(std::filesystem::path storeDir);

    void addData(std::unique_ptr<IData> data) override;
    const IData* getData(const std::string& name) const override;
    void load(const std::string& storeName) override;
    bool save(const std::string& storeName) override;

    const std::vector<std::unique_ptr<IData>>& getAllData() const { return aData; }
    // The records of a whole store's content by the rules load() reads them with; nothing when
    // it has no "aSimpleData" or the game could not read it.
    static std::optional<std::vector<std::unique_ptr<IData>>> readRecords(const nlohmann::json& store);

    // Rolling backups: every save first offers them the store as it was (they keep it at most
    // hourly). Null: none. They must outlive the saver.
    void setBackups(engine::StoreBackups* storeBackups) { backups = storeBackups; }
    // The whole store as a save would write it now, written nowhere.
    nlohmann::json getContent() const;
    // Writes `store` in place of the store, as it is; false when it could not (a locked store
    // is never replaced).
    bool replace(const std::string& storeName, const nlohmann::json& store);
    // Where the latest unusable store was moved; empty when none was.
    const std::filesystem::path& getQuarantined() const { return quarantined; }
    // False when the opened store exists but could be neither read nor moved aside: then the game
    // runs without saving, and every save fails.
    bool canSave() const { return !locked; }

  private:
    static std::optional<std::vector<std::unique_ptr<IData>>> parse(const nlohmann::json& simpleData);
    nlohmann::json recordsJson() const;

    std::filesystem::path storeDir;
    // The store as last opened, so that a save keeps the properties it does not own.
    std::string openedName;
    nlohmann::json content = nlohmann::json::object();
    std::vector<std::unique_ptr<IData>> aData;
    std::filesystem::path quarantined;
    bool locked = false;
    engine::StoreBackups* backups = nullptr;
};

}  // namespace tallyhaven
