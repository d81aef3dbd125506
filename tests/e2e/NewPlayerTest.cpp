// What a new player trips over in the first minutes, each fault as that player meets it on the
// real screen: the bubbles under the banner, the star burst, the locked rows' title, the settings
// credits, the control panel's scroll, the flying experience texts and the language of the ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/ads/SimulatedAds.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Runtime.h"
#include "game/AppDisplayList.h"
#include "game/AppStrings.h"
#include "game/BuildSettings.h"
#include "game/GameDisplay.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/displaySystem/DisplayDispetcher.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/businessView/ExpTextPool.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/businessPanel/controlPanel/Tile.h"
#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/TextButton.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/TutorialVeil.h"
#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

namespace tallyhaven::testing {
namespace {

BusinessView& firstRow(GameHarness& h) {
    return *h.game().getBusinessesPanel().getBusinessesView().front();
}

engine::Rect onStage(const engine::DisplayObject& o) {
    return o.bounds(nullptr);
}

void expectNear(const engine::Rect& a, const engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);
    EXPECT_NEAR(a.width, b.width, 0.01);
    EXPECT_NEAR(a.height, b.height, 0.01);
}

TEST(NewPlayer, TheBubbleAndItsHoleMoveWithTheListWhenTheBannerComes) {
    GameHarness h;
    h.frames(2);
    h.tapOn(*h.game().getFirstSelectLang().getEnglishButton());
    h.frames(2);
    h.tapOn(*h.game().getFirstTutorial()->getCloseButton());
    h.frames(2);
    auto& row = firstRow(h);
    auto& master = h.game().getTutorialMaster();
    ASSERT_EQ(master.getCurTutorial(), row.getFillLineDialogTutorial().get());
    const double rowTop = onStage(*row.getBackForMain()).y;

    // A slow reader: the banner arrives three minutes in, with the first bubble still up.
    h.runFor(180'000);
    ASSERT_TRUE(h.game().getBannerController().visible());
    const auto mainArea = onStage(*row.getBackForMain());
    ASSERT_NEAR(mainArea.y, rowTop + 46, 0.01);
    const auto& bubble = *row.getFillLineDialogTutorial();
    expectNear(bubble.getCutRect(), mainArea);
    ASSERT_TRUE(master.getVeil().getHole());
    expectNear(*master.getVeil().getHole(), mainArea);
    // The arrow still points at the row's bottom edge.
    EXPECT_NEAR(bubble.y(), mainArea.bottom(), 0.01);

    // The whole lit area takes taps, down to its lowest strip.
    auto& b = row.getBusiness();
    h.clearSounds();
    h.tap(mainArea.x + mainArea.width / 2, mainArea.bottom() - 3);
    EXPECT_EQ(h.plays(SoundPlayerNames::SOUND_CLICK_2), 1);

    // The bubbles still waiting show where the row now is too.
    h.game().getMoneyCounter().addMoney(100);
    h.frames(2);
    ASSERT_EQ(master.getCurTutorial(), row.getUpgradeClickDialogTutorial().get());
    const auto upgrade = onStage(*row.getUpgradeButton());
    const auto& hole = *master.getVeil().getHole();
    EXPECT_LE(hole.y, upgrade.y);
    EXPECT_GE(hole.bottom(), upgrade.bottom());
    h.tapOn(*row.getUpgradeButton());
    EXPECT_EQ(b.getLevel(), 2);
}

int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

TEST(NewPlayer, TheStarBurstGlowsBehindTheBarsTextsWithASoftEdge) {
    GameHarness h;
    getPastFirstStart(h);
    auto& bar = *h.game().getTopPanelView();
    // A white pixel of the balance, and two points of the bar left of the star.
    const auto money = bar.getMoneyText()->bounds(nullptr);
    double wx = -1, wy = -1;
    for (double y = money.y; y < money.bottom() && wx < 0; y += 0.5)
        for (double x = money.x; x < money.right(); x += 0.5)
            if (h.pixel(x, y) == 0xFFFFFF) {
                wx = x, wy = y;
                break;
            }
    ASSERT_GE(wx, 0) << "no white pixel in the balance";
    const auto star = bar.getStar()->bounds(nullptr);
    const double cx = star.x + star.width / 2, cy = star.y + star.height / 2;
    // Six frames into the half-second burst its disc has a radius of 8 * 20 units.
    const double radius = TopPanelView::BURST_RADIUS * TopPanelView::BURST_SCALE * 6 / 30;
    const double innerX = cx - 0.3 * radius, rimX = cx - 0.95 * radius;
    const auto innerBefore = h.pixel(innerX, cy), rimBefore = h.pixel(rimX, cy);

    h.game().getStarsCounter().addStars(1);
    h.frames(6);
    const int inner = distance(h.pixel(innerX, cy), innerBefore);
    const int rim = distance(h.pixel(rimX, cy), rimBefore);
    EXPECT_GT(inner, 60) << "no burst to be seen";
    EXPECT_LT(rim, inner / 4) << "the burst ends in a hard edge";
    // Grown over the whole bar, it still lies under the balance.
    h.frames(14);
    EXPECT_EQ(h.pixel(wx, wy), 0xFFFFFFu) << "the burst covers the balance";
}

// Relative luminance and contrast ratio of two colours, as readers of text perceive them.
double luminance(std::uint32_t c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(((c >> 16) & 0xFF) / 255.0) + 0.7152 * channel(((c >> 8) & 0xFF) / 255.0) +
           0.0722 * channel((c & 0xFF) / 255.0);
}
double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(NewPlayer, ALockedRowsTitleReadsLikeItsOtherTexts) {
    GameHarness h;
    getPastFirstStart(h);
    auto& lock = *h.game().getBusinessesPanel().getBusinessesView()[1]->getLockView();
    EXPECT_EQ(lock.getTitle()->color(), lock.getUnlockCost()->color());
    // Against the striped picture right beside the words, as a player sees it.
    const auto title = lock.getTitle()->bounds(nullptr);
    const auto words = lock.getTitle()->glyphBounds();
    const double y = title.y + words.y + words.height / 2;
    std::uint32_t lightest = 0;
    for (double x = title.x + words.x - 12; x < title.x + words.x - 2; x += 1)
        if (luminance(h.pixel(x, y)) > luminance(lightest)) lightest = h.pixel(x, y);
    EXPECT_GE(contrast(lock.getTitle()->color(), lightest), 4.5) << std::hex << lightest;
}

TEST(NewPlayer, EachCreditInSettingsReadsAsOneUnit) {
    GameHarness h;
    getPastFirstStart(h);
    h.tapOn(*h.game().getTopPanelView()->getSettingsButton());
    h.frames(10);
    int musicCredits = 0, pictureCredit = 0;
    const double cardWidth = Settings::CARD_WIDTH;
    for (const auto& child : h.game().getSettings()->getLayout()->children()) {
        const auto* tf = dynamic_cast<const engine::TextField*>(child.get());
        if (!tf) continue;
        if (tf->text().find(" \u2014 ") != std::string::npos) {
            ++musicCredits;
            EXPECT_EQ(tf->numLines(), 1) << tf->text();
            EXPECT_LE(tf->x() + tf->textBounds().right(), cardWidth) << tf->text();
        }
        if (tf->text().find("Twemoji") != std::string::npos) {
            ++pictureCredit;
            // Two lines broken between its phrases, not wherever the width ran out.
            EXPECT_EQ(tf->numLines(), 2);
            EXPECT_NE(tf->text().find(",\nby "), std::string::npos) << tf->text();
        }
    }
    EXPECT_EQ(musicCredits, 2);
    EXPECT_EQ(pictureCredit, 1);
    EXPECT_EQ(h.layoutReport(), "");
}

TEST(NewPlayer, TheControlPanelOpensAtTheTopOfEachBusinessColumn) {
    GameHarness h;
    getPastFirstStart(h);
    auto& rows = h.game().getBusinessesPanel().getBusinessesView();
    h.game().getMoneyCounter().addMoney(1e12);
    h.game().getStarsCounter().addStars(100);
    rows[1]->getBusiness().onUnlockTouch();
    auto& panel = h.game().getBusinessControlPanel();
    auto& scroll = *panel.getScroll();
    h.tapOn(*rows[0]->getIcon());
    h.frames(10);
    ASSERT_GT(scroll.maxScrollY(), 0);
    scroll.setScrollY(scroll.maxScrollY());
    h.frames(2);
    h.tapOn(*panel.getCloseButton());
    h.tapOn(*rows[1]->getIcon());
    h.frames(10);
    ASSERT_EQ(panel.getBusiness(), &rows[1]->getBusiness());
    EXPECT_EQ(scroll.scrollY(), 0);
    // The first tile, the story, starts right under the title strip.
    const auto& first = *panel.getTiles()[0];
    ASSERT_EQ(first.parent(), &scroll);
    EXPECT_NEAR(first.bounds(nullptr).y, scroll.bounds(nullptr).y, 0.5);
}

TEST(NewPlayer, QuickTapsShowFlyingTextsThatNeverCoverOneAnother) {
    GameHarness h;
    getPastFirstStart(h);
    auto& row = firstRow(h);
    const auto main = row.getBackForMain()->bounds(nullptr);
    auto pool = BusinessView::getExpTextPool();
    for (int tap = 0; tap < 15; ++tap) {
        h.tap(main.x + main.width / 2, main.y + main.height / 2);
        std::vector<engine::Rect> shown;
        for (int i = 0; i < ExpTextPool::SIZE; ++i)
            if (pool->isInUse(i) && pool->getHolder(i)->parent())
                shown.push_back(pool->getLabel(i)->bounds(nullptr));
        ASSERT_FALSE(shown.empty()) << "tap " << tap;
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_TRUE(shown[a].intersection(shown[b]).isEmpty()) << "tap " << tap;
    }
}

// Every text shown on a layer, in drawing order.
void collectTexts(const engine::DisplayObject& o, std::vector<std::string>& out) {
    if (!o.visible()) return;
    if (const auto* tf = dynamic_cast<const engine::TextField*>(&o)) out.push_back(tf->text());
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&o))
        for (const auto& child : sprite->children()) collectTexts(*child, out);
}
std::string nativeTexts(GameHarness& h) {
    std::vector<std::string> texts;
    collectTexts(*h.runtime().nativeStage(), texts);
    std::string all;
    for (const auto& t : texts) all += "[" + t + "]";
    return all;
}

void switchTo(GameHarness& h, std::string_view lang) {
    AppStrings::setLang(lang);
    h.game().getLangUpdater().updateLang();
    h.frames(1);
}

TEST(NewPlayer, TheHouseAdsAndTheSponsorCaptionSpeakThePlayersLanguage) {
    GameHarness::Options o;
    o.adsFill = true;
    GameHarness h(o);
    getPastFirstStart(h, AppStrings::RU);
    // The interstitial arrives ten seconds in and shows after its two seconds of cover.
    h.runFor(BuildSettings::INTERSTITIAL_DELAY_MS + 2500);
    ASSERT_TRUE(h.ads().isInterstitialShown());
    auto shown = nativeTexts(h);
    EXPECT_NE(shown.find("[" + AppStrings::houseAdTagline.inLang(AppStrings::RU) + "]"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("[Реклама]"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Our house ad"), std::string::npos) << shown;
    EXPECT_EQ(h.layoutReport(), "");
    // A change of language reaches the ad on the screen at once.
    switchTo(h, AppStrings::EN);
    shown = nativeTexts(h);
    EXPECT_NE(shown.find("[" + AppStrings::houseAdTagline.inLang(AppStrings::EN) + "]"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("[Ad]"), std::string::npos) << shown;
    EXPECT_EQ(h.layoutReport(), "");
    h.ads().closeInterstitial();
    // The page's "turn your phone" line follows the language as well.
    auto& device = static_cast<engine::HeadlessPlatform&>(h.runtime().platform());
    EXPECT_EQ(device.turnHint(), AppStrings::turnYourPhone.inLang(AppStrings::EN));
    switchTo(h, AppStrings::RU);
    EXPECT_EQ(device.turnHint(), AppStrings::turnYourPhone.inLang(AppStrings::RU));

    // The banner of the first run, three minutes in, in the language of the moment.
    switchTo(h, AppStrings::RU);
    h.runFor(180'000);
    ASSERT_TRUE(h.ads().isBannerShown());
    shown = nativeTexts(h);
    EXPECT_NE(shown.find("[Реклама]"), std::string::npos) << shown;
    EXPECT_EQ(h.layoutReport(), "");

    // The sponsor intro, whenever it plays, presents in that language too.
    auto& dispetcher = *dynamic_cast<DisplayDispetcher*>(h.session().main().scene().getDisplayDispetcher());
    dispetcher.goToDisplay(AppDisplayList::PRELOADER_DISPLAY);
    h.frames(2);
    shown = nativeTexts(h);
    EXPECT_NE(shown.find("[представляет]"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("[presents]"), std::string::npos) << shown;
}

}  // namespace
}  // namespace tallyhaven::testing
