#include "game/saveTransfer/SaveSummary.h"

#include <cmath>

#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/saveSystem/DataSaver.h"
#include "game/utils/LargeNumbers.h"

namespace tallyhaven {

std::optional<SaveSummary> SaveSummary::of(const nlohmann::json& store) {
    auto records = DataSaver::readRecords(store);
    if (!records) return std::nullopt;
    SaveSummary s;
    bool firstStored = false;
    int open = 0;
    for (const auto& r : *records) {
        const std::string& name = r->getName();
        if (name == MoneyCounter::DATA_KEY) {
            const double money = r->getNumber("money");
            if (std::isfinite(money)) s.money = money;
        } else if (name == StarsCounter::DATA_KEY) {
            const double stars = r->getNumber("stars");
            if (std::isfinite(stars)) s.stars = static_cast<int>(stars);
        } else if (name == OfflineProfitPanel::DATA_KEY) {
            const double t = r->getNumber("saveTime");
            if (std::isfinite(t)) s.savedAt = t;
        } else if (name == BusinessesPanel::DATA_KEY) {
            const auto& keys = r->getKeys();
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (keys[i].rfind(Business::DATA_ARRAY_KEY, 0) != 0) continue;
                if (keys[i] == Business::DATA_ARRAY_KEY + "0") firstStored = true;
                const DataArray* a = r->getValues()[i].getArray();
                if (!a || a->empty()) continue;
                const auto& flag = (*a)[0];
                if ((std::holds_alternative<bool>(flag) && std::get<bool>(flag)) ||
                    (std::holds_alternative<double>(flag) && std::get<double>(flag) == 1))
                    ++open;
            }
        }
    }
    s.businessesOpen = open + (firstStored ? 0 : 1);
    return s;
}

std::string SaveSummary::describe() const {
    return "money $ " + LargeNumbers::getStringOfNumber(money) + ", " + std::to_string(stars) + " stars, " +
           std::to_string(businessesOpen) + (businessesOpen == 1 ? " business" : " businesses") + " open";
}

}  // namespace tallyhaven
