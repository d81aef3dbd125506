/*
 * Brings a GameHarness into starting states that tests share: past the language choice and first
 * tutorials, with a managed first business, or with nine businesses open. The first two act on the
 * running game through taps and calls, while nineOpen writes a whole saved store and restarts the
 * game on it.
 */
#include "support/FirstStart.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Session.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {

// A step whose screen is absent is skipped, so a game already past it can be passed in too. Any
// lang other than EN taps the Russian button.
void getPastFirstStart(GameHarness& h, std::string_view lang) {
    h.frames(2);
    auto& choice = h.game().getFirstSelectLang();
    if (!choice.getIsShown() && choice.getEnglishButton())
        h.tapOn(lang == AppStrings::EN ? *choice.getEnglishButton() : *choice.getRussianButton());
    h.frames(2);
    if (const auto& welcome = h.game().getFirstTutorial(); welcome && welcome->parent()) {
        h.tapOn(*welcome->getCloseButton());
        h.frames(2);
    }
    const auto& rows = h.game().getBusinessesPanel().getBusinessesView();
    if (rows.empty()) return;
    auto& first = *rows.front();
    for (auto* t : {first.getFillLineDialogTutorial().get(), first.getUpgradeClickDialogTutorial().get(),
                    first.getBusinessIconTutorial().get()})
        if (t) h.game().getTutorialMaster().removeTutorial(t);
    h.frames(1);
}

// Needs at least one business, as at(0) throws on an empty list. The manager's cost is added first
// so that the unlock can be paid for.
void manageFirstBusiness(GameHarness& h) {
    auto& business = *h.game().getBusinessesPanel().getBusinesses().at(0);
    h.game().getMoneyCounter().addMoney(business.getManagerCost());
    business.onManagerUnlockTouch();
    h.runFor(3000);
}

void nineOpen(GameHarness& h, bool managed, double money, double stars) {
    getPastFirstStart(h);
    // Profit, cost and time of a line for each business, as the later rows have them.
    const double rows[9][3] = {{2, 2, 20},
                               {172, 110, 8},
                               {28440, 2860, 1.77},
                               {2260000, 77000, 0.52},
                               {197440000, 2460000, 0.17},
                               {14e9, 6e7, 0.07},
                               {3.2042e12, 6.93e9, 0.023},
                               {4.054266e13, 4.16e10, 0.009},
                               {5.0344e14, 2.5835e11, 0.004}};
    // The two arrays run in parallel: the key businessDataArray0 belongs to the first list of
    // values, whose profit, cost and time are 2, 2 and 20.
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) {
        keys.push_back("businessDataArray" + std::to_string(i));
        values.push_back({true, managed, 10, rows[i][0], rows[i][1], 0, rows[i][2], 0, 85, 55, 0, 250, 2, 15,
                          false, false, 0});
    }
    // Each inner list of three becomes a JSON array of a name, its keys and its values in the same
    // order, so a new key needs a value at the same position.
    const nlohmann::json store = {{"aSimpleData",
                                   {{"moneyCounter", {"money"}, {money}},
                                    {"starsCounter", {"stars"}, {stars}},
                                    {"pointsCounter", {"points"}, {0}},
                                    {"businessPanelData", keys, values},
                                    {"settingsData", {"cbSound", "cbMusic", "lang"}, {0, 0, 1}},
                                    {"offlineProfitPanel", {"saveTime"}, {h.now()}},
                                    {"bannerController", {"isFirstPlay"}, {0}},
                                    {"firstLangSelectData", {"isShown"}, {1}},
                                    {"gameDisplayDataKey", {"isFirstPlay"}, {0}}}}};
    h.session().quit();
    // The old session has quit before its file is replaced. The temporary stream closes at the end
    // of this statement, so the store is fully written before restart.
    std::ofstream(h.storePath(), std::ios::trunc) << store.dump();
    h.restart();
    h.runFor(3000);
}

void nineManaged(GameHarness& h) {
    nineOpen(h, true, 1e15, 50);
}

}  // namespace tallyhaven::testing
