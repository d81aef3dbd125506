#include "support/FirstStart.h"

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

void manageFirstBusiness(GameHarness& h) {
    auto& business = *h.game().getBusinessesPanel().getBusinesses().at(0);
    h.game().getMoneyCounter().addMoney(business.getManagerCost());
    business.onManagerUnlockTouch();
    h.runFor(3000);
}

}  // namespace tallyhaven::testing
