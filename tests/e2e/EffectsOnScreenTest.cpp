#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/ViewFixture.h"
#include "game/gameDisplay/animations/FlashAnim.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/animations/LightAnim.h"
#include "game/gameDisplay/animations/LoadAnim.h"
#include "game/gameDisplay/animations/SaveAnim.h"
#include "game/gameDisplay/animations/SpeedUpAnim.h"
#include "game/gameDisplay/animations/UpgradeAnim.h"
#include "game/gameDisplay/businessPanel/SpeedMultiplier.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierLine.h"
#include "game/gameDisplay/businessPanel/businessView/SpeedMultiplierX.h"
#include "game/gameDisplay/lockScreens/LockViewForBusiness.h"
#include "game/utils/ColorChanger.h"
#include "support/Shots.h"

using namespace tallyhaven;

namespace {

// The pieces of a business row drawn by the real renderer on the game screen.
struct OnScreen : tallyhaven::testing::ViewFixture {
    template <class T>
    std::shared_ptr<T> at(std::shared_ptr<T> view, double x, double y) {
        view->setPosition(x, y);
        return put(view);
    }
    // A dark plate like a business row's, so that the white effects show.
    void plate(double x, double y, double w, double hgt, std::uint32_t color) {
        at(std::make_shared<engine::Quad>(w, hgt, color), x, y);
    }
    // Samples of the game area (every half unit, one screen pixel each) that are nearly white.
    int whitePixels(double x, double y, double w, double hgt) {
        int n = 0;
        for (double py = y; py < y + hgt; py += 0.5)
            for (double px = x; px < x + w; px += 0.5) {
                const std::uint32_t c = h.pixel(px, py);
                n += ((c >> 16) & 0xFF) > 0xF0 && ((c >> 8) & 0xFF) > 0xF0 && (c & 0xFF) > 0xF0;
            }
        return n;
    }
    static bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
        for (int shift : {16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
        return true;
    }
};

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * t + 0.5) << shift;
    }
    return out;
}

}  // namespace

TEST_F(OnScreen, LockViewPriceBlinksWhiteOnTheScreen) {
    auto ordinary = at(std::make_shared<LockViewForBusiness>(timers, false, 304, 56, 1'000'000, 25), 20, 60);
    auto last = at(std::make_shared<LockViewForBusiness>(timers, true, 304, 56, 2.5e12, 9), 20, 130);
    const auto& price = *last->getUnlockCost();
    const double px = 20 + price.x(), py = 130 + price.y();
    EXPECT_EQ(whitePixels(px, py, price.width(), price.height()), 0);  // grey while not affordable

    last->setAvailable();
    h.runFor(520);  // the first blink
    EXPECT_GT(whitePixels(px, py, price.width(), price.height()), 40);
    keepShot(h, "effects_lock_views");
    h.runFor(500);
    EXPECT_EQ(whitePixels(px, py, price.width(), price.height()), 0);
}

TEST_F(OnScreen, EffectsMidWay) {
    constexpr std::uint32_t DARK = 0x2E3440;
    plate(20, 60, 56, 56, DARK);
    auto upgrade = at(std::make_shared<UpgradeAnim>(tweener), 20, 60);
    plate(90, 60, 56, 56, DARK);
    auto speedUp = at(std::make_shared<SpeedUpAnim>(stage), 90, 60);
    plate(160, 60, 56, 56, DARK);
    auto flash = at(std::make_shared<FlashAnim>(tweener, 56, 56, 0.5), 160, 60);
    plate(230, 60, 56, 56, DARK);
    auto light = at(std::make_shared<LightAnim>(tweener), 230, 60);
    // A bottom bar button's pulse, seen through a disc.
    plate(300, 60, 60, 47, 0x1F6F3A);
    auto pulse = at(std::make_shared<FlashAnimRepeated>(tweener, timers, 58, 47, 0, 0.7, 1, 0.2), 301, 60);
    pulse->setClipCircle(engine::Circle{29, 23.5, 16});

    plate(20, 140, 145, 30, 0x3B3B3B);
    at(std::make_shared<engine::Quad>(117, 10, 0x333333), 30, 150);
    constexpr std::uint32_t RED = 0xE0452B;
    auto load = at(std::make_shared<LoadAnim>(timers, 117, 11, RED), 30, 150);

    SpeedMultiplier sm(timers);
    plate(200, 140, 145, 30, 0x3B3B3B);
    auto line = at(std::make_shared<SpeedMultiplierLine>(sm, 0xFFC72B), 210, 160);
    auto badge = at(std::make_shared<SpeedMultiplierX>(tweener, sm, 0x2D8CE0), 277, 145);
    line->start();
    badge->start();
    sm.start();

    plate(20, 200, 300, 50, 0x1D7F45);
    auto save = at(std::make_shared<SaveAnim>(tweener), 60, 225);

    for (int i = 0; i < 15; ++i) sm.onClick();  // 45 points: x3
    upgrade->play();
    speedUp->play();
    flash->play();
    pulse->start();
    load->start();
    save->play();
    h.frames(8);
    light->play();
    h.frames(4);  // the light bar half across, the needle on its way up, the ribbon unrolling
    EXPECT_TRUE(near(h.pixel(188, 88), mix(DARK, 0xFFFFFF, 0.5 * 6 / 18), 4)) << std::hex << h.pixel(188, 88);
    keepShot(h, "effects_mid_way_1");

    h.frames(40);  // the ribbon open with its text; the light sweep over
    keepShot(h, "effects_mid_way_2");
    // The ribbon's purple runs from its left edge's colour to its own along its length.
    const double ribbonLeft = 60 + save->getRibbon()->x(), ribbonWidth = save->getRibbon()->quadWidth();
    const double sampleX = ribbonLeft + ribbonWidth - 3, sampleY = 225 - 14;
    EXPECT_TRUE(near(h.pixel(sampleX, sampleY), mix(0x8A21B0, 0xBD23AF, (ribbonWidth - 3) / ribbonWidth), 6))
        << std::hex << h.pixel(sampleX, sampleY);
    // Stripes in the colour and in its darker shade along the load line.
    const std::uint32_t DARKER = ColorChanger::changeBrightness(RED, 0.8);
    int base = 0, stripe = 0;
    for (double x = 31; x < 146; x += 0.5) {
        const std::uint32_t c = h.pixel(x, 155);
        base += near(c, RED, 4);
        stripe += near(c, DARKER, 4);
    }
    EXPECT_GT(base, 60);
    EXPECT_GT(stripe, 60);
}
