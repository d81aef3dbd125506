#include "game/saveSystem/Saver.h"

namespace tallyhaven {

Saver::Saver(std::filesystem::path storeDir, std::string saveName)
    : saveName(std::move(saveName)), dataSaver(std::move(storeDir)) {}

void Saver::addObjectWithData(IObjectWithData& object) {
    aObjectsWithData.push_back(&object);
}

void Saver::load() {
    dataSaver.load(saveName);
    for (IObjectWithData* object : aObjectsWithData) object->setData(dataSaver.getData(object->getDataKey()));
}

bool Saver::save() {
    for (IObjectWithData* object : aObjectsWithData) dataSaver.addData(object->getData());
    return dataSaver.save(saveName);
}

}  // namespace tallyhaven
