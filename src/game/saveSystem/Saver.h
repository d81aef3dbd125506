#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/saveSystem/DataSaver.h"
#include "game/saveSystem/IObjectWithData.h"

namespace tallyhaven {

// Loads and saves every registered object through one local store.
//
// Objects are loaded in the order they were registered, so objects that read others at load time
// must be registered after them. A save asks every object for a fresh record; records of the store
// that no registered object claims are written back unchanged at their positions.
class Saver {
  public:
    // `storeDir` is the folder of the local store (the game's data folder).
    Saver(std::filesystem::path storeDir, std::string saveName);

    // The object must outlive the saver. No check for duplicates.
    void addObjectWithData(IObjectWithData& object);
    void load();
    // Reads the store ahead of load(), for what must be known before the objects are built (the
    // display size); load() then hands out what was read without reading again.
    void readAhead();
    // A record of the store as read ahead, or null.
    const IData* getStoredData(const std::string& key) const { return dataSaver.getData(key); }
    // True when the store reached the disk.
    bool save();
    // False when the game runs without saving: its store could be neither read nor moved aside.
    bool canSave() const { return dataSaver.canSave(); }
    // Asks every object for a fresh record, as save() does, and gives the whole store that a save
    // would write, writing nothing.
    nlohmann::json snapshot();
    // Puts `store` in place of the store. The game is then to start again from it, so this run
    // saves nothing more: a later save() does nothing and gives false.
    bool replaceStore(const nlohmann::json& store);
    // See DataSaver::setBackups.
    void setBackups(engine::StoreBackups* backups) { dataSaver.setBackups(backups); }

    const std::string& getSaveName() const { return saveName; }
    const DataSaver& getDataSaver() const { return dataSaver; }

  private:
    std::string saveName;
    std::vector<IObjectWithData*> aObjectsWithData;
    DataSaver dataSaver;
    bool replaced = false;
    bool readAlready = false;
};

}  // namespace tallyhaven
