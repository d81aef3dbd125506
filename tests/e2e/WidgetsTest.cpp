/*
 * Puts buttons, a check box and notification cards on the running game screen, sends touches at
 * screen coordinates and reads back pixels, bounds and click counts. Touches go through the stage,
 * so a widget must really lie under the finger to react. The fixture owns the harness and lends
 * its tweener to the button effect for the length of each test. Colours are compared with a small
 * tolerance, while resting positions are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/Runtime.h"
#include "game/GameDisplay.h"
#include "game/utils/CheckBox.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/TextButton.h"
#include "game/utils/buttonModer/ButtonModer.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/notificationMaster/SimpleNotification.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;

namespace {

// Widgets put on top of the real game screen and touched through its hit testing.
struct WidgetsOnScreen : ::testing::Test {
    // Must stay declared before `stage`, which is initialised from it.
    GameHarness h;
    engine::Stage& stage = *h.runtime().stage();

    void SetUp() override { ButtonModer::tweener = &h.runtime().tweener(); }
    // Runs before the fixture's members are destroyed, so the static pointer is cleared while the
    // tweener still exists.
    void TearDown() override { ButtonModer::tweener = nullptr; }

    // Colours on screen pass through filtering; allow a step or two per channel.
    static bool near(std::uint32_t a, std::uint32_t b) {
        // Red, green and blue are compared apart. As whole numbers 0x010000 and 0x00FFFF differ by
        // only 1, yet two of their channels are 255 apart.
        for (int shift : {16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
        return true;
    }
};

#define EXPECT_COLOR(actual, expected) \
    EXPECT_PRED2(WidgetsOnScreen::near, actual, static_cast<std::uint32_t>(expected)) << std::hex

constexpr std::uint32_t UP = 0x32A719, PRESSED = 0x1F6B0F, LOCKED = 0x494949;

// The face covers x 300 to 420 and y 200 to 240. The tests press its centre (360, 220), read its
// colour near the corner at (305, 205), and read the strip just under it at y 240.75.
std::shared_ptr<TextButton> greenButton(engine::Stage& stage) {
    auto b = std::make_shared<TextButton>();
    b->setWidthAndHeight(120, 40);
    b->setBackgroundColors(UP, PRESSED, LOCKED);
    b->tf->setText("Play");
    b->update();
    b->setPosition(300, 200);
    stage.addChild(b);
    return b;
}

}  // namespace

TEST_F(WidgetsOnScreen, TextButtonClicksOnReleaseWhereverTheFingerIs) {
    auto b = greenButton(stage);
    int clicks = 0;
    auto sub = b->addEventListener(TextButton::CLICK, [&] { ++clicks; });
    EXPECT_COLOR(h.pixel(305, 205), UP);
    EXPECT_COLOR(h.pixel(360, 240.75), ColorChanger::changeBrightness(UP, 1 / 1.52));  // the shadow strip

    h.down(360, 220);
    EXPECT_COLOR(h.pixel(305, 205), PRESSED);
    EXPECT_COLOR(h.pixel(360, 240.75), PRESSED);  // the face sank over its shadow
    // The finger leaves the button before it lifts, and the release still counts as a click. The
    // later tap at the same spot does not, because that touch began elsewhere.
    h.move(700, 450);
    h.up(700, 450);
    EXPECT_EQ(clicks, 1);
    EXPECT_COLOR(h.pixel(305, 205), UP);

    h.tap(360, 220);
    EXPECT_EQ(clicks, 2);
    h.tap(700, 450);  // a tap elsewhere is not the button's
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsOnScreen, LockedTextButtonIgnoresTouchesAndKeepsItsColours) {
    auto b = greenButton(stage);
    int clicks = 0;
    auto sub = b->addEventListener(TextButton::CLICK, [&] { ++clicks; });
    b->lock();
    h.down(360, 220);
    // Pressing must show the locked colour, not the pressed one.
    EXPECT_COLOR(h.pixel(305, 205), LOCKED);
    h.up(360, 220);
    EXPECT_EQ(clicks, 0);
    EXPECT_COLOR(h.pixel(305, 205), LOCKED);
    EXPECT_COLOR(h.pixel(360, 240.75), ColorChanger::changeBrightness(LOCKED, 1 / 1.52));

    // A touch that began while locked is not a click when it ends after the unlock.
    h.down(360, 220);
    // Unlocked between press and release: the button takes its normal colour again, but only the
    // next complete tap counts as a click.
    b->unlock();
    h.up(360, 220);
    EXPECT_EQ(clicks, 0);
    EXPECT_COLOR(h.pixel(305, 205), UP);
    h.tap(360, 220);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsOnScreen, TwoQuickTapsOnAPressEffectLeaveTheButtonInPlaceAtFullSize) {
    auto panel = std::make_shared<engine::Sprite>();
    panel->setPosition(50, 60);
    // The two neighbours give the picture a middle slot, so a wrong place among the children would
    // show in its index.
    auto before = std::make_shared<engine::Quad>(10, 10, 0x000000);
    auto picture = std::make_shared<engine::Quad>(60, 40, 0xFF8800);
    auto after = std::make_shared<engine::Quad>(10, 10, 0x000000);
    // Inside the panel at (50, 60) the picture covers x 450 to 510 and y 360 to 400 on the stage,
    // so its centre is (480, 380).
    picture->setPosition(400, 300);
    panel->addChild(before);
    panel->addChild(picture);
    panel->addChild(after);
    stage.addChild(panel);
    ButtonModer::addButton(picture);
    int ownTouches = 0;
    auto sub = picture->addEventListener(engine::TouchEvent::TOUCH, [&] { ++ownTouches; });

    // Held down, it shrinks to 90 % about its centre.
    h.down(480, 380);
    h.frames(3);
    const engine::Rect pressed = picture->bounds(nullptr);
    // 90 % of 60 is 54. The left edge moves in by 3 units while the centre stays.
    EXPECT_NEAR(pressed.width, 54, 1e-6);
    EXPECT_NEAR(pressed.x + pressed.width / 2, 480, 1e-6);
    EXPECT_NEAR(pressed.y + pressed.height / 2, 380, 1e-6);
    h.up(480, 380);
    h.frames(3);

    // No frames are run here between the taps, so the second may find the effect of the first
    // unfinished. If it took that shrunken state for the resting one, the position and size
    // checked below would drift.
    h.tap(480, 380);
    h.tap(480, 380);
    h.frames(5);
    ASSERT_EQ(picture->parent(), panel.get());
    EXPECT_EQ(panel->numChildren(), 3);
    EXPECT_EQ(panel->getChildIndex(picture.get()), 1);
    EXPECT_DOUBLE_EQ(picture->x(), 400);
    EXPECT_DOUBLE_EQ(picture->y(), 300);
    const engine::Rect released = picture->bounds(nullptr);
    EXPECT_DOUBLE_EQ(released.x, 450);
    EXPECT_DOUBLE_EQ(released.width, 60);
    EXPECT_DOUBLE_EQ(released.height, 40);
    // One held press and two taps, each with a beginning and an end, make 6.
    EXPECT_EQ(ownTouches, 6);  // the effect never takes a touch away from the button
}

TEST_F(WidgetsOnScreen, CheckBoxTappedOnceReadsOffWithAGreyKnobOnTheLeft) {
    auto box = std::make_shared<CheckBox>();
    box->setPosition(500, 100);
    stage.addChild(box);
    EXPECT_TRUE(box->isOn());
    // The knob is on the right while the box is on, so x 520 hits it. After the tap x 507 hits the
    // knob and x 523 the bare track.
    EXPECT_COLOR(h.pixel(520, 105), 0x0C9800);

    h.tap(513, 105);
    EXPECT_FALSE(box->isOn());
    EXPECT_DOUBLE_EQ(box->getKnob()->x(), CheckBox::OFF_X);
    EXPECT_COLOR(h.pixel(507, 105), CheckBox::OFF_COLOR);
    EXPECT_COLOR(h.pixel(523, 105), CheckBox::TRACK_COLOR);

    box->setOnColor(0x0570CF);  // off: the knob stays grey
    EXPECT_COLOR(h.pixel(507, 105), CheckBox::OFF_COLOR);
    // Switching on again shows that the colour set while the box was off was kept.
    h.tap(513, 105);
    EXPECT_TRUE(box->isOn());
    EXPECT_COLOR(h.pixel(520, 105), 0x0570CF);
}

TEST_F(WidgetsOnScreen, NotificationCardSettlesAtTheTopCentreOfTheGameScreen) {
    auto layer = h.game().getLayoutForNotifications();
    // A separate master working on the game's own notification layer. It is local to the test, so
    // it is gone before the harness is.
    NotificationMaster master(h.runtime().tweener(), layer,
                              engine::Rect{0, 0, h.game().getGameWidth(), h.game().getGameHeight()});
    master.addNotification(std::make_shared<SimpleNotification>(nullptr, "Task completed!", "Make 100 taps"));
    h.runFor(300);
    const double left = (h.game().getGameWidth() - SimpleNotification::WIDTH) / 2;
    EXPECT_COLOR(h.pixel(left + 196, 20), SimpleNotification::CARD_COLOR);
    EXPECT_COLOR(h.pixel(left + 21, 5 + 18.5 - 9), 0x32A719);  // the default icon's disc
    EXPECT_COLOR(h.pixel(left + 21, 5 + 18.5 + 1), 0xFFFFFF);  // and its tick
    // By now the card has run its course: it has left the layer and the master is idle.
    h.runFor(3000);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(master.getIsWork());

    // With the banner strip shown the cards settle below it.
    h.game().changeSizeForBanner();
    auto card = std::make_shared<SimpleNotification>(nullptr, "Task completed!", "Make 100 taps");
    // The same master is used again, with the area it was given before the banner came.
    master.addNotification(card);
    h.runFor(300);
    // Bounds are taken on the whole stage: the usual gap of 5 plus 46 for the strip puts the
    // card's top at 51.
    EXPECT_DOUBLE_EQ(card->bounds(nullptr).y, 5 + 46);
}
