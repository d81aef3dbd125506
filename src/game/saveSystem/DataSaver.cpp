#include "game/saveSystem/DataSaver.h"

#include "engine/storage/LocalStore.h"
#include "engine/storage/StoreBackups.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

DataSaver::DataSaver(std::filesystem::path storeDir) : storeDir(std::move(storeDir)) {}

void DataSaver::addData(std::unique_ptr<IData> data) {
    if (!data) return;
    for (auto& held : aData) {
        if (held->getName() == data->getName()) {
            held = std::move(data);
            return;
        }
    }
    aData.push_back(std::move(data));
}

const IData* DataSaver::getData(const std::string& name) const {
    for (const auto& held : aData)
        if (held->getName() == name) return held.get();
    return nullptr;
}

std::optional<std::vector<std::unique_ptr<IData>>> DataSaver::parse(const nlohmann::json& simpleData) {
    if (!simpleData.is_array()) return std::nullopt;
    std::vector<std::unique_ptr<IData>> records;
    records.reserve(simpleData.size());
    for (const auto& entry : simpleData) {
        if (!entry.is_array() || entry.size() != 3) return std::nullopt;
        const auto& name = entry[0];
        const auto& keys = entry[1];
        const auto& values = entry[2];
        if (!name.is_string() || !keys.is_array() || !values.is_array() || keys.size() != values.size())
            return std::nullopt;
        std::vector<std::string> aKeys;
        std::vector<DataValue> aValues;
        aKeys.reserve(keys.size());
        aValues.reserve(values.size());
        for (const auto& key : keys) {
            if (!key.is_string()) return std::nullopt;
            aKeys.push_back(key.get<std::string>());
        }
        // Values of unexpected kinds are kept as read: their owner decides whether it can use them.
        for (const auto& value : values) aValues.push_back(DataValue::fromJson(value));
        records.push_back(
            std::make_unique<Data>(name.get<std::string>(), std::move(aKeys), std::move(aValues)));
    }
    return records;
}

std::optional<std::vector<std::unique_ptr<IData>>> DataSaver::readRecords(const nlohmann::json& store) {
    if (!store.is_object()) return std::nullopt;
    auto it = store.find(SIMPLE_DATA);
    if (it == store.end()) return std::nullopt;
    return parse(*it);
}

void DataSaver::load(const std::string& storeName) {
    engine::LocalStore store(storeDir, storeName);
    content = store.read();
    openedName = storeName;
    locked = store.locked();
    if (!store.lastQuarantined().empty()) quarantined = store.lastQuarantined();
    auto it = content.find(SIMPLE_DATA);
    if (it == content.end()) return;
    auto records = parse(*it);
    if (!records) {
        // Written by something else or damaged: keep the file for whoever can read it, and start
        // as with no store rather than overwrite it at the next save.
        store.quarantine();
        quarantined = store.lastQuarantined();
        locked = store.locked();
        content = nlohmann::json::object();
        return;
    }
    aData = std::move(*records);
}

bool DataSaver::save(const std::string& storeName) {
    engine::LocalStore store(storeDir, storeName);
    if (openedName != storeName) {
        content = store.read();
        openedName = storeName;
        locked = store.locked();
    }
    // A store that could neither be read nor moved aside is the player's: it is never replaced.
    if (locked) return false;
    // The store as it was, before this save replaces it.
    if (backups) backups->keepBeforeWrite(content);
    content[SIMPLE_DATA] = recordsJson();
    if (!store.write(content)) return false;
    if (backups) backups->thin();
    return true;
}

nlohmann::json DataSaver::getContent() const {
    nlohmann::json whole = content;
    whole[SIMPLE_DATA] = recordsJson();
    return whole;
}

nlohmann::json DataSaver::recordsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& record : aData) {
        nlohmann::json values = nlohmann::json::array();
        for (const auto& value : record->getValues()) values.push_back(value.toJson());
        list.push_back(nlohmann::json::array({record->getName(), record->getKeys(), std::move(values)}));
    }
    return list;
}

bool DataSaver::replace(const std::string& storeName, const nlohmann::json& store) {
    // The unreadable store that could not be moved aside stays the player's, whatever replaces it.
    if (locked && openedName == storeName) return false;
    if (!engine::LocalStore(storeDir, storeName).write(store)) return false;
    content = store;
    openedName = storeName;
    return true;
}

}  // namespace tallyhaven
