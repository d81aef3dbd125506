#pragma once
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {

// A number of a record as the store on disk holds it; not-a-number when it is not there.
inline double storedNumber(const GameHarness& h, const std::string& record, const std::string& key) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::ifstream in(h.storePath());
    if (!in) return none;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("aSimpleData")) return none;
    for (const auto& r : doc["aSimpleData"]) {
        if (r[0] != record) continue;
        for (std::size_t i = 0; i < r[1].size(); ++i)
            if (r[1][i] == key && r[2][i].is_number()) return r[2][i].get<double>();
    }
    return none;
}

// Writes the store as a previous run would have left it.
inline void writeStore(const GameHarness& h, const nlohmann::json& aSimpleData) {
    std::ofstream(h.storePath()) << nlohmann::json{{"aSimpleData", aSimpleData}}.dump();
}

}  // namespace tallyhaven::testing
