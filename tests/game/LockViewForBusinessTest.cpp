#include <gtest/gtest.h>

#include <memory>

#include "ViewFixture.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"
#include "game/gameDisplay/missionsPanel/MissionsSingleton.h"
#include "game/utils/Pictures.h"

using namespace tallyhaven;

namespace {

using LockView = tallyhaven::testing::ViewFixture;
constexpr std::uint32_t GREY = LockViewForBusiness::PRICE_COLOR;
constexpr std::uint32_t WHITE = LockViewForBusiness::PRICE_LIT_COLOR;

}  // namespace

TEST_F(LockView, ShowsThePricesAndBlinksOnlyWhileAffordable) {
    auto v = put(std::make_shared<LockViewForBusiness>(timers, false, 304, 56, 1'234'567, 1500));
    const auto& price = *v->getUnlockCost();
    EXPECT_EQ(price.text(), "$ 1 234 567");
    EXPECT_EQ(v->getStarCost()->text(), "1500");  // a bare number, no grouping
    EXPECT_EQ(price.color(), GREY);
    h.runFor(1200);
    EXPECT_EQ(price.color(), GREY);  // not affordable: no blinking

    v->setAvailable();
    h.runFor(250);
    v->setAvailable();  // already blinking: the rhythm goes on
    h.runFor(260);
    EXPECT_EQ(price.color(), WHITE);
    h.runFor(500);
    EXPECT_EQ(price.color(), GREY);
    h.runFor(500);
    EXPECT_EQ(price.color(), WHITE);

    v->setUnavailable();  // in a white phase: grey at once, and it stays grey
    EXPECT_EQ(price.color(), GREY);
    EXPECT_FALSE(v->isBlinking());
    h.runFor(2000);
    EXPECT_EQ(price.color(), GREY);

    v->setAvailable();  // affordable again: a full half second before the first change
    h.runFor(450);
    EXPECT_EQ(price.color(), GREY);
    h.runFor(70);
    EXPECT_EQ(price.color(), WHITE);

    v->onDestroy();
    h.runFor(2000);
    EXPECT_EQ(price.color(), WHITE);
    v->setAvailable();  // a destroyed view never blinks again
    EXPECT_FALSE(v->isBlinking());
}

TEST_F(LockView, OnlyTheLastBusinessShowsAndPublishesTheGoldenDollar) {
    MissionsSingleton::goldenDollar.reset();
    auto ordinary = put(std::make_shared<LockViewForBusiness>(timers, false, 304, 56, 50));
    EXPECT_EQ(ordinary->getStarCost()->text(), "25");  // the default star price
    EXPECT_EQ(ordinary->getStarPicture()->texture(), Pictures::get("star"));
    EXPECT_TRUE(MissionsSingleton::goldenDollar.expired());

    auto last = std::make_shared<LockViewForBusiness>(timers, true, 304, 56, 1e15, 9);
    layer->addChild(last);
    EXPECT_EQ(last->getStarCost()->text(), "9");
    EXPECT_EQ(last->getStarPicture()->texture(), Pictures::get("goldenDollar"));
    EXPECT_NEAR(last->getStarPicture()->width(), 20, 0.1);
    EXPECT_EQ(MissionsSingleton::goldenDollar.lock(),
              std::static_pointer_cast<engine::DisplayObject>(last->getStarPicture()));

    // The picture sits beside its number, the pair 17 units in from the right edge.
    const auto& star = *last->getStarPicture();
    const auto& number = *last->getStarCost();
    EXPECT_NEAR(number.x() + number.width(), 304 - 17, 1e-9);
    EXPECT_NEAR(star.x() + star.width(), number.x() - 4, 1e-9);

    // Unlocked: the lock view goes, and the golden dollar with it.
    last->onDestroy();
    layer->removeChild(last.get());
    last.reset();
    EXPECT_TRUE(MissionsSingleton::goldenDollar.expired());
}

TEST_F(LockView, TitleFollowsTheLanguage) {
    auto v = put(std::make_shared<LockViewForBusiness>(timers, false, 304, 56, 50));
    AppStrings::setLang(AppStrings::EN);
    v->updateLang();
    EXPECT_EQ(v->getTitle()->text(), "Unlock new business");
    AppStrings::setLang(AppStrings::RU);
    v->updateLang();
    EXPECT_EQ(v->getTitle()->text(), "Открыть новый бизнес");
    EXPECT_EQ(v->getUnlockCost()->text(), "$ 50");
}
