#pragma once
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

namespace tallyhaven {

// One element of a saved array: a number or a flag.
using DataItem = std::variant<double, bool>;
using DataArray = std::vector<DataItem>;

// One value of a save record: a number, a flag, or an array of numbers and flags.
//
// A value found in the store in any other form (a string, an object, nested arrays) is kept exactly
// as it was read, so that a record which nobody claims goes back to the store unchanged. To the
// game such a value is simply of the wrong kind: it is neither a number nor an array.
class DataValue {
  public:
    explicit DataValue(double number) : value(number) {}
    explicit DataValue(bool flag) : value(flag) {}
    explicit DataValue(DataArray array) : value(std::move(array)) {}

    // Not-a-number has no JSON form: it is written as null, and null reads back as not-a-number.
    static DataValue fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;

    bool isNumber() const { return std::holds_alternative<double>(value); }
    bool isBoolean() const { return std::holds_alternative<bool>(value); }
    bool isArray() const { return std::holds_alternative<DataArray>(value); }
    // The number, or not-a-number when the value is of another kind.
    double getNumber() const;
    // The array, or none when the value is of another kind.
    const DataArray* getArray() const { return std::get_if<DataArray>(&value); }

  private:
    explicit DataValue(nlohmann::json foreign) : value(std::move(foreign)) {}
    std::variant<double, bool, DataArray, nlohmann::json> value;
};

}  // namespace tallyhaven
