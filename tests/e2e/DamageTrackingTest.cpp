#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MiniGames.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/platform/Runtime.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/businessView/BusinessView.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"
#include "game/gameDisplay/marketPanel/MarketItems/ActivateMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/SimpleMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/PercentButtons.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/Roulette.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteGameView.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/TextButton.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/notificationMaster/SimpleNotification.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::openGold;
using tallyhaven::testing::openRoulette;

namespace {

using Row = BusinessView;

// Plays a scene on the real game and, after every step, draws the frame twice: on the session's
// own target, which keeps its picture and redraws only what changed, and whole on a fresh target.
// The two pictures must be the same, byte for byte.
class Play {
  public:
    explicit Play(GameHarness& h)
        : h(h), full(h.session().config().device.width, h.session().config().device.height) {}

    // Runs n frames, comparing the pictures after each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            compare();
        }
    }
    void tap(engine::Point p) {
        h.tap(p.x, p.y);
        compare();
    }
    void compare() {
        auto& kept = static_cast<engine::OffscreenRenderer&>(h.session().renderer());
        h.runtime().render(kept);
        h.runtime().render(full);
        ++compared;
        const auto a = kept.readRgba(false), b = full.readRgba(false);
        if (a == b) return;
        const int w = kept.width();
        int l = w, t = 1 << 30, r = -1, btm = -1, count = 0;
        for (std::size_t k = 0; k < a.size(); k += 4)
            if (a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2] || a[k + 3] != b[k + 3]) {
                const int x = int(k / 4) % w, y = int(k / 4) / w;
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), btm = std::max(btm, y), ++count;
            }
        std::string rects;
        for (const auto& r : kept.lastDamage().rects)
            rects += " [" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
                     std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
        kept.savePng(::testing::TempDir() + "damage-kept.png");
        full.savePng(::testing::TempDir() + "damage-full.png");
        FAIL() << "frame " << compared << ": " << count << " pixels differ within (" << l << ", " << t
               << ") - (" << r << ", " << btm << "); damage" << (kept.lastDamage().full ? " full" : rects);
    }

    GameHarness& h;
    engine::OffscreenRenderer full;
    int compared = 0;
};

Business& business(GameHarness& h, int i) {
    return *h.game().getBusinessesPanel().getBusinesses().at(i);
}
Row& row(GameHarness& h, int i) {
    return *h.game().getBusinessesPanel().getBusinessesView().at(i);
}
engine::Point mainCentre(GameHarness& h, int i) {
    return row(h, i).localToGlobal({Row::MAIN_X + Row::MAIN_WIDTH / 2, Row::HEIGHT / 2});
}
engine::Point centre(const engine::DisplayObject& o) {
    const engine::Rect r = o.bounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A bar button pressed, its pop-in watched frame by frame.
void pressBarButton(Play& p, int button) {
    p.tap(centre(*p.h.game().getBottomPanelView()->getButtons()[button]));
    p.frames(10);
}

struct Scene {
    const char* name;
    bool adsFill;
    std::function<void(Play&)> play;
};

void PrintTo(const Scene& s, std::ostream* os) {
    *os << s.name;
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"RowsTapping", false,
         [](Play& p) {
             for (int i = 0; i < 12; ++i) {
                 p.tap(mainCentre(p.h, 0));
                 p.frames(3);
             }
             p.frames(40);  // the rising texts and the flash fade out
         }},
        {"ManagedLineFilling", false,
         [](Play& p) {
             p.h.game().getMoneyCounter().addMoney(1e6);
             business(p.h, 0).onManagerUnlockTouch();
             p.frames(90);
         }},
        {"ControlPanelPopsInAndScrolls", false,
         [](Play& p) {
             auto& panel = p.h.game().getBusinessControlPanel();
             p.tap(row(p.h, 0).getIcon()->localToGlobal({10, 10}));
             p.frames(20);
             const engine::Point c = centre(*panel.getScroll());
             p.h.down(c.x, c.y);
             p.compare();
             for (int i = 1; i <= 8; ++i) {
                 p.h.move(c.x, c.y - 12 * i);
                 p.compare();
             }
             p.h.up(c.x, c.y - 96);
             p.frames(30);  // the column coasts to a stop
             p.tap(centre(*panel.getCloseButton()));
             p.frames(20);
         }},
        {"NotificationCardSlides", false,
         [](Play& p) {
             NotificationMaster master(
                 p.h.runtime().tweener(), p.h.game().getLayoutForNotifications(),
                 engine::Rect{0, 0, p.h.game().getGameWidth(), p.h.game().getGameHeight()});
             master.addNotification(
                 std::make_shared<SimpleNotification>(nullptr, "Task completed!", "Make 100 taps"));
             for (int i = 0; i < 12; ++i) p.frames(15);
         }},
        {"InterstitialCloses", true,
         [](Play& p) {
             auto& ads = p.h.ads();
             ads.setInterstitialDelay(1000);
             ads.requestInterstitial("test");
             // The tracker sums up the frames it was not asked to draw.
             for (int i = 0; i < 6000 && !ads.isInterstitialShown(); ++i) p.h.frames(1);
             p.compare();
             ASSERT_TRUE(ads.isInterstitialShown());
             p.h.game().getMoneyCounter().addMoney(1e6);
             business(p.h, 0).onManagerUnlockTouch();  // changes under the card
             p.frames(30);
             // The card covers the whole screen: what changes under it is not drawn at all.
             EXPECT_TRUE(p.h.session().renderer().lastDamage().empty());
             auto* close = p.h.runtime()
                               .nativeStage()
                               ->getChildAt(p.h.runtime().nativeStage()->numChildren() - 1)
                               .get();
             auto button = static_cast<engine::Sprite*>(close)->getChildByName("closeButton");
             ASSERT_TRUE(button);
             const engine::Point at = button->localToGlobal({0, 0});
             p.h.session().renderer().fitViewport(p.h.runtime().stage()->stageWidth(),
                                                  p.h.runtime().stage()->stageHeight());
             const engine::Point game = p.h.session().renderer().outputToStage(at.x, at.y);
             p.tap(game);
             p.frames(40);
         }},
        {"BarButtonsPulseWhileOneUnderThemIsPressed", false,
         [](Play& p) {
             // With stars and money the gold game, the roulette and the shop have news: their
             // discs pulse, and each frame puts back what lies under them.
             p.h.game().getStarsCounter().addStars(50);
             p.h.game().getMoneyCounter().addMoney(1e15);
             p.frames(100);
             // Pressing the shop's button changes what lies under its disc mid-pulse.
             p.tap(centre(*p.h.game().getBottomPanelView()->getButtons()[BottomPanelView::MARKET]));
             p.frames(60);
         }},
        {"ShopCountdown", false,
         [](Play& p) {
             p.h.game().getStarsCounter().addStars(12);
             pressBarButton(p, BottomPanelView::MARKET);
             auto& shop = *p.h.game().getMarketPanel();
             auto& power =
                 dynamic_cast<SimpleMarketItem&>(*shop.getMarketItems().at(3));  // the power click boost
             shop.getScroll()->setScrollY(std::min(power.y(), shop.getScroll()->maxScrollY()));
             p.frames(2);
             for (int i = 0; i < 2; ++i) {
                 p.tap(centre(*power.getButton()));
                 p.frames(5);
             }
             ASSERT_GT(dynamic_cast<ActivateMarketItem&>(power).getStartTime(), 0);
             for (int i = 0; i < 10; ++i) p.frames(15);  // the countdown ticks every second
         }},
        {"TasksPanelScrolls", false,
         [](Play& p) {
             pressBarButton(p, BottomPanelView::MISSIONS);
             const engine::Point c = centre(*p.h.game().getMissionsPanel()->getScroll());
             p.h.down(c.x, c.y);
             for (int i = 1; i <= 6; ++i) {
                 p.h.move(c.x, c.y - 15 * i);
                 p.compare();
             }
             p.h.up(c.x, c.y - 90);
             p.frames(30);
         }},
        {"RouletteSpins", false,
         [](Play& p) {
             p.h.game().getMoneyCounter().addMoney(1000);
             openRoulette(p.h);
             p.frames(10);
             auto& view = p.h.game().getRoulettePanel()->getGameView();
             p.tap(centre(*view.getPercentButtons().getButton(0)));
             p.frames(3);
             p.tap(centre(*view.getPlayButton()));
             ASSERT_FALSE(view.getRoulette().isComplete());
             for (int i = 0; i < 40; ++i) p.frames(3);
         }},
        {"GoldTrading", false,
         [](Play& p) {
             p.h.game().getMoneyCounter().addMoney(1000);
             auto& view = openGold(p.h).getGameView();
             p.frames(10);
             p.tap(centre(*view.getBuyButton()));
             ASSERT_TRUE(view.getSellButton()->visible());
             for (int i = 0; i < 10; ++i) p.frames(12);  // the rate steps every second
             p.tap(centre(*view.getSkipButton()));
             p.frames(60);
         }},
        {"LanguageSwitch", false,
         [](Play& p) {
             p.frames(2);
             AppStrings::setLang(AppStrings::RU);
             p.h.game().getLangUpdater().updateLang();
             p.frames(3);
             AppStrings::setLang(AppStrings::EN);
             p.h.game().getLangUpdater().updateLang();
             p.frames(3);
         }},
    };
    return all;
}

class DamageTracked : public ::testing::TestWithParam<Scene> {
  protected:
    void TearDown() override { AppStrings::setLang(AppStrings::RU); }
};

}  // namespace

TEST_P(DamageTracked, EveryFrameEqualsTheWholeRedraw) {
    GameHarness::Options o;
    o.device = {1280, 720};  // 4/3 pixels a unit: edges fall between pixels
    o.adsFill = GetParam().adsFill;
    GameHarness h(o);
    Play p(h);
    // The first start's own screens are drawn under tracking too.
    p.frames(3);
    p.tap(centre(*h.game().getFirstSelectLang().getEnglishButton()));
    p.frames(3);
    tallyhaven::testing::getPastFirstStart(h);
    p.frames(2);
    GetParam().play(p);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamageTracked, ::testing::ValuesIn(scenes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamageTracking, AFrameWithNoChangeDrawsNothing) {
    GameHarness h;
    tallyhaven::testing::getPastFirstStart(h);
    auto& target = h.session().renderer();
    h.runtime().render(target);
    h.frames(30);
    h.runtime().render(target);
    h.runtime().render(target);
    EXPECT_TRUE(target.lastDamage().empty());
    EXPECT_EQ(target.drawCallsLastFrame(), 0);
}

TEST(DamageTracking, ALineFillingRedrawsASmallPartOfTheScreen) {
    GameHarness h;
    tallyhaven::testing::getPastFirstStart(h);
    h.game().getMoneyCounter().addMoney(1e6);
    business(h, 0).onManagerUnlockTouch();
    auto& target = h.session().renderer();
    // Past the second in which the points of the purchase rise over the Tasks button.
    h.frames(90);
    h.runtime().render(target);
    // Most frames only move the line; a payout also changes the balance and what has become
    // affordable.
    std::vector<double> areas;
    for (int i = 0; i < 30; ++i) {
        h.frames(1);
        h.runtime().render(target);
        ASSERT_FALSE(target.lastDamage().full);
        double area = 0;
        for (const auto& r : target.lastDamage().rects) area += r.width * r.height;
        areas.push_back(area);
    }
    std::sort(areas.begin(), areas.end());
    EXPECT_LT(areas[areas.size() / 2], 1920.0 * 1080 / 500);
}

// The business column dragged by whole pixels, by fractions of one, by more than half of what it
// shows and past both ends, then let go to glide, while the managed lines inside it fill; on the
// desktop's layout and on a phone's zoomed "Large" one. Every frame equals a whole redraw, and the
// steps of whole pixels moved the kept pixels instead of drawing them.
TEST(DamageTracking, ADraggedColumnEqualsTheWholeRedraw) {
    for (const engine::PixelSize device : {engine::PixelSize{1280, 720}, engine::PixelSize{844, 390}}) {
        SCOPED_TRACE(std::to_string(device.width) + "x" + std::to_string(device.height));
        GameHarness::Options o;
        o.device = device;
        GameHarness h(o);
        tallyhaven::testing::nineManaged(h);
        Play p(h);
        p.compare();
        auto& kept = h.session().renderer();
        auto& scroll = *h.game().getScroll();
        ASSERT_GT(scroll.maxScrollY(), 100);
        const double pixel = 1 / kept.viewportScale();  // stage units a target pixel
        const engine::Point c = centre(scroll);
        int moved = 0;
        auto to = [&](double y) {
            h.move(c.x, y);
            p.compare();
            moved += !kept.lastDamage().moves.empty();
        };
        h.down(c.x, c.y);
        p.compare();
        double y = c.y - 8;  // past the threshold: the drag begins
        to(y);
        for (const double k : {1.0, 3.0, 0.4, 2.5, 40.0, 13.0, -7.0}) to(y -= k * pixel);
        to(c.y - 200);  // a long way at once
        to(c.y + 240);  // and back past the top
        to(c.y + 180);
        to(c.y + 120);
        h.up(c.x, c.y + 120);
        p.compare();
        p.frames(40);  // the glide
        // Past the bottom end.
        scroll.setScrollY(scroll.maxScrollY() - 3);
        p.compare();
        h.down(c.x, c.y);
        p.compare();
        for (double f = c.y - 8; f > c.y - 60; f -= 12 * pixel) to(f);
        EXPECT_NEAR(scroll.scrollY(), scroll.maxScrollY(), pixel);  // whole pixels short of it at most
        h.up(c.x, c.y - 60);
        p.frames(5);
        EXPECT_GE(moved, 8);  // a drag keeps to whole pixels: nearly every step that scrolls moves them
    }
}
