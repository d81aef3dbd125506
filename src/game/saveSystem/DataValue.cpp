/*
 * Converts between stored JSON and the typed values of a record. fromJson() tries a single number
 * or flag first, then an array made up wholly of such items, and otherwise keeps the JSON itself;
 * toJson() reverses this by the kind held.
 */
#include "game/saveSystem/DataValue.h"

#include <limits>

#include "engine/storage/StoreText.h"

namespace tallyhaven {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A number the store could not hold (the reader's mark for it) is a number lost, not a value of
// another kind: inside an array it costs that one element, not the whole array.
bool isLostNumber(const nlohmann::json& j) {
    return j.is_string() && j.get_ref<const std::string&>() == engine::StoreText::UNREADABLE;
}

bool isItem(const nlohmann::json& j) {
    return j.is_number() || j.is_null() || j.is_boolean();
}

DataItem toItem(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_null() || isLostNumber(j)) return NaN;
    // Callers check the kind first, as get<double>() throws on a string, array or object.
    return j.get<double>();
}

nlohmann::json itemToJson(const DataItem& item) {
    if (const bool* flag = std::get_if<bool>(&item)) return *flag;
    return std::get<double>(item);
}

}  // namespace

DataValue DataValue::fromJson(const nlohmann::json& json) {
    if (isItem(json)) {
        DataItem item = toItem(json);
        if (const bool* flag = std::get_if<bool>(&item)) return DataValue(*flag);
        return DataValue(std::get<double>(item));
    }
    if (json.is_array()) {
        DataArray array;
        array.reserve(json.size());
        for (const auto& element : json) {
            // One foreign element keeps the whole array as raw JSON: [1, null, true] becomes 1,
            // not-a-number, true, but [1, [2]] is no DataArray.
            if (!isItem(element) && !isLostNumber(element)) return DataValue(nlohmann::json(json));
            array.push_back(toItem(element));
        }
        return DataValue(std::move(array));
    }
    // A lost number standing alone also lands here, so its mark is written back as it was read.
    return DataValue(nlohmann::json(json));
}

nlohmann::json DataValue::toJson() const {
    if (const double* number = std::get_if<double>(&value)) return *number;
    if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    if (const DataArray* array = std::get_if<DataArray>(&value)) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : *array) out.push_back(itemToJson(item));
        return out;
    }
    return std::get<nlohmann::json>(value);
}

double DataValue::getNumber() const {
    if (const double* number = std::get_if<double>(&value)) return *number;
    return NaN;
}

}  // namespace tallyhaven
