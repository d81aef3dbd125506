#include "game/saveTransfer/SaveSummary.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/saveSystem/DataSaver.h"
#include "game/utils/LargeNumbers.h"

namespace tallyhaven {

std::optional<SaveSummary> SaveSummary::of(const nlohmann::json& store) {
    auto records = DataSaver::readRecords(store);
    if (!records) return std::nullopt;
    // The first record of a name, as the saver hands it to its owner.
    const auto find = [&](const std::string& name) -> const IData* {
        for (const auto& r : *records)
            if (r->getName() == name) return r.get();
        return nullptr;
    };
    // The owners themselves read their records, by the rules they load a game with, so the
    // figures are what the game will show once this store is loaded. The catalogue is built
    // without its rows, and its timers never run.
    engine::ManualClock clock;
    engine::TimerScheduler scheduler(clock);
    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    BusinessesPanel businesses(money, stars, nullptr, nullptr, points, clock, scheduler, nullptr);
    money.setData(find(MoneyCounter::DATA_KEY));
    stars.setData(find(StarsCounter::DATA_KEY));
    points.setData(find(PointsCounter::DATA_KEY));
    businesses.setData(find(BusinessesPanel::DATA_KEY));

    SaveSummary s;
    s.money = money.getData()->getNumber("money");
    s.stars = stars.getStarsInfo();
    const auto& all = businesses.getBusinesses();
    s.businessesOpen =
        static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& b) { return b->isUnlock(); }));
    s.savedAt = OfflineProfitPanel::readSaveTime(find(OfflineProfitPanel::DATA_KEY));
    return s;
}

std::string SaveSummary::describe() const {
    return "money $ " + LargeNumbers::getStringOfNumber(money) + ", " + std::to_string(stars) + " stars, " +
           std::to_string(businessesOpen) + (businessesOpen == 1 ? " business" : " businesses") + " open";
}

}  // namespace tallyhaven
