/*
 * Carries state between the registered objects and the record store. Loading hands each object the
 * record under its key; saving first collects a fresh record from each object, replacing the held
 * ones, and then writes the store.
 */
#include "game/saveSystem/Saver.h"

namespace tallyhaven {

Saver::Saver(std::filesystem::path storeDir, std::string saveName)
    : saveName(std::move(saveName)), dataSaver(std::move(storeDir)) {}

void Saver::addObjectWithData(IObjectWithData& object) {
    aObjectsWithData.push_back(&object);
}

void Saver::readAhead() {
    dataSaver.load(saveName);
    readAlready = true;
}

void Saver::load() {
    if (!readAlready) dataSaver.load(saveName);
    // What was read ahead serves one load(); the next one reads the disk again.
    readAlready = false;
    for (IObjectWithData* object : aObjectsWithData) object->setData(dataSaver.getData(object->getDataKey()));
}

bool Saver::save() {
    // Saving now would overwrite the store just put in place with this run's state.
    if (replaced) return false;
    for (IObjectWithData* object : aObjectsWithData) dataSaver.addData(object->getData());
    return dataSaver.save(saveName);
}

nlohmann::json Saver::snapshot() {
    for (IObjectWithData* object : aObjectsWithData) dataSaver.addData(object->getData());
    return dataSaver.getContent();
}

bool Saver::replaceStore(const nlohmann::json& store) {
    if (!dataSaver.replace(saveName, store)) return false;
    replaced = true;
    return true;
}

}  // namespace tallyhaven
