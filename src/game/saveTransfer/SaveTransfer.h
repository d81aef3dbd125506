#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Platform;
class StoreBackups;
}  // namespace engine

namespace tallyhaven {

class Saver;

// Carries the running game out as a save code and another game in from one. An import keeps the
// running game as a backup first, puts the imported store in place of the store and asks the
// application to start again from it, so every object loads it exactly as at a start.
class SaveTransfer {
  public:
    // All three must outlive the transfer.
    SaveTransfer(Saver& saver, engine::StoreBackups& backups, engine::Platform& platform);

    // The save code of the game as it is this moment (fresh records, unclaimed ones included).
    std::string exportCode();
    // False, with nothing changed, when the running game could not be kept as a backup or the
    // store could not be written.
    bool importStore(const nlohmann::json& store);

  private:
    Saver& saver;
    engine::StoreBackups& backups;
    engine::Platform& platform;
};

}  // namespace tallyhaven
