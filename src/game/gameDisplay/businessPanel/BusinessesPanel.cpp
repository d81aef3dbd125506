/*
 * Builds the businesses of the game from parallel start tables and serves as the single point
 * through which they are started, summed, saved and loaded. The constructor makes all the
 * businesses first and then, if there is a runtime, one row on top of each, so that index i means
 * the same business in both lists. Unlocks travel upwards: a business reports its own, and the
 * panel passes it on under one event name of its own. Calls such as start and updateLang run
 * through the lists, and the loops over rows do nothing when no rows were built.
 */
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"

#include <stdexcept>

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/AeroRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/CarRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/CasinoRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/ElectronicRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/GamburgerRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/GameStudioRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/OilRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/PizzaRes.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/SpaceTravelsRes.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

BusinessesPanel::BusinessesPanel(MoneyCounter& moneyCounter, StarsCounter& starsCounter,
                                 BusinessControlPanelView* businessControlPanel,
                                 TutorialMaster* tutorialMaster, PointsCounter& pointsCounter,
                                 const engine::Clock& clock, engine::TimerScheduler& scheduler,
                                 engine::Runtime* runtime)
    : businessControlPanel(businessControlPanel), tutorialMaster(tutorialMaster) {
    // The start table of the catalogue, one column per vector. Profit is money per full line; fill
    // speed is percent of the line per second; an unlock price of -1 means open from the start.
    const std::vector<std::shared_ptr<const IResForBusiness>> aRes = {
        std::make_shared<GamburgerRes>(),   std::make_shared<PizzaRes>(),
        std::make_shared<GameStudioRes>(),  std::make_shared<ElectronicRes>(),
        std::make_shared<CasinoRes>(),      std::make_shared<AeroRes>(),
        std::make_shared<CarRes>(),         std::make_shared<OilRes>(),
        std::make_shared<SpaceTravelsRes>()};
    // Position ties the tables together: entry i of each describes the same business as aRes[i]. A
    // new business needs its entry at the same place in all of them.
    const std::vector<std::string> aKeys = {GAMBURGERS, PIZZA, GAME_STUDIO, ELECTRONICS,  CASINO,
                                            AIRLINE,    CARS,  OIL_COMPANY, SPACE_TRAVELS};
    // Electronics and space travels have no story, and the null entries hold their places so that
    // the later stories do not shift.
    const std::vector<const AppString*> aDescriptions = {&AppStrings::gamburgersDescription,
                                                         &AppStrings::pizzaDescription,
                                                         &AppStrings::gameStudioDescription,
                                                         nullptr,
                                                         &AppStrings::casinoDescription,
                                                         &AppStrings::airlineDescription,
                                                         &AppStrings::carsDescription,
                                                         &AppStrings::oilDescription,
                                                         nullptr};
    // Together with the fill speed this gives the start income: the first business fills 20
    // percent a second, so a line takes 5 seconds and its 2 money make 0.4 a second. The last
    // needs 100 / 0.004 = 25000 seconds for one line.
    const std::vector<double> aProfits = {
        2, 172, 28440, 2260000, 197440000, 14000000000, 3204200000000, 40542660000000, 503440000000000};
    const std::vector<double> aUpgradeCosts = {2,        110,        2860,        77000,       2460000,
                                               60000000, 6930000000, 41600000000, 258350000000};
    // The last two prices are beyond the range of a 64-bit integer, so they have to be written as
    // floating-point literals.
    const std::vector<double> aUnlockCosts = {-1,
                                              30000,
                                              36870000,
                                              24480000000,
                                              56424000000000,
                                              12560600000000000,
                                              4228162000000000000,
                                              1.682856009e21,
                                              5.4438040001e23};
    const std::vector<int> aStarCosts = {0, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> aFillSpeeds = {20, 8, 1.77, 0.52, 0.17, 0.07, 0.023, 0.009, 0.004};

    // The stories are not compared: a business may have none.
    const std::size_t n = aRes.size();
    // The loop below indexes these tables without a bounds check, so a short one must stop the
    // construction before any business is made.
    if (aProfits.size() != n || aUpgradeCosts.size() != n || aUnlockCosts.size() != n ||
        aFillSpeeds.size() != n || aStarCosts.size() != n || aKeys.size() != n)
        throw std::logic_error(START_DATA_MISMATCH);

    // The businesses sit behind unique_ptr, so the references handed to the rows stay good if the
    // vector moves its elements.
    aBusinesses.reserve(n);
    unlockSubs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // This table is outside the size check above, so its end is tested here; past it a
        // business simply has no story.
        const AppString* description = i < aDescriptions.size() ? aDescriptions[i] : nullptr;
        auto business =
            std::make_unique<Business>(description, static_cast<int>(i), aKeys[i], aRes[i], moneyCounter,
                                       starsCounter, aProfits[i], aUpgradeCosts[i], aFillSpeeds[i],
                                       aUnlockCosts[i], aStarCosts[i], pointsCounter, clock, scheduler);
        // The event passed on tells that some business opened, not which one.
        unlockSubs.push_back(business->addEventListener(
            Business::UNLOCK, [this] { dispatchEventWith(NEW_BUSINESS_UNLOCKED); }));
        aBusinesses.push_back(std::move(business));
    }
    if (!runtime) return;

    // Only the first row runs the first-play bubbles; only the last carries the golden dollar.
    aBusinessesView.reserve(n);
    // Running top edge: row i ends up at i times the row height.
    double top = 0;
    for (std::size_t i = 0; i < n; ++i) {
        auto row = std::make_shared<BusinessView>(i + 1 == n, *aBusinesses[i], businessControlPanel,
                                                  i == 0 ? tutorialMaster : nullptr, *runtime);
        row->setY(top);
        top += BusinessView::HEIGHT;
        addChild(row);
        aBusinessesView.push_back(std::move(row));
    }
}

// Defined here because the header only forward-declares Business, and unique_ptr needs the
// complete type to delete it.
BusinessesPanel::~BusinessesPanel() = default;

// A row's start asks its business whether the first-play bubbles are still needed, so every
// business is started before the first row is.
void BusinessesPanel::start() {
    for (auto& business : aBusinesses) business->start();
    for (auto& row : aBusinessesView) row->start();
}

// The rows keep the addresses of both objects, so these must outlive them.
void BusinessesPanel::followBuyAmount(PlayerOptions& options, MoneyCounter& money) {
    for (const auto& row : aBusinessesView) row->followBuyAmount(options, money);
}

// Summed anew at each call, so there is no stored total to keep in step with upgrades or loads.
double BusinessesPanel::getAllProfit() const {
    double sum = 0;
    for (const auto& business : aBusinesses) sum += business->getAverageProfit();
    return sum;
}

void BusinessesPanel::updateLang() {
    // The businesses read their names and stories in the current language at each use; only the
    // rows have texts of their own to set again.
    for (auto& row : aBusinessesView) row->updateLang();
}

// Each business stores its array under its own key, and setData finds it again by that key, so no
// two businesses may share one.
std::unique_ptr<IData> BusinessesPanel::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    for (const auto& business : aBusinesses)
        data->putArray(business->getDataArrayKey(), business->getDataArray());
    return data;
}

// Without data the businesses are left as they are, which in a new game means the start values.
void BusinessesPanel::setData(const IData* data) {
    if (!data) return;
    for (auto& business : aBusinesses) business->setDataArray(data->getArray(business->getDataArrayKey()));
}

}  // namespace tallyhaven
