#include <gtest/gtest.h>

#include <cstdint>

#include "game/utils/ColorChanger.h"

using tallyhaven::ColorChanger;

TEST(ColorChanger, ChangeBrightnessScalesEachChannelAndDropsTheFraction) {
    struct Case {
        std::uint32_t color;
        double factor;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0xDDDDDD, 1 / 1.52, 0x919191},  // a button's shadow
        {0x5AAF00, 0.78, 0x468800},      // a pressed upgrade button
        {0x123456, 0.5, 0x091A2B},       // each channel on its own, fractions dropped
        {0xF2F2F2, 0.93, 0xE1E1E1},      // a notification card's divider
        {0x808080, 1, 0x808080},        {0xABCDEF, 0, 0x000000},
        {0xABCDEF, -1, 0x000000},   // no meaning below zero: black
        {0x0000FF, 2, 0x0001FE},    // not clamped: the blue overflow reaches green
        {0xFF808080, 1, 0x808080},  // only the low 24 bits are a colour
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorChanger::changeBrightness(c.color, c.factor), c.expected)
            << std::hex << c.color << " x " << c.factor;
}
