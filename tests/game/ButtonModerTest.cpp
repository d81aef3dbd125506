/*
 * Checks that ButtonModer can't be instantiated, needs a tweener, and counts a button once until
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/animation/Tweener.h"
#include "engine/display/Quad.h"
#include "game/utils/buttonModer/ButtonModer.h"

using tallyhaven::ButtonModer;

TEST(ButtonModer, IsNeverMadeAndNeedsATweener) {
    try {
        ButtonModer moder;
        FAIL() << "ButtonModer was made";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "ButtonModer: this object don't be created.");
    }
    // The tweener is static, so it is cleared explicitly in case another test left one set.
    ButtonModer::tweener = nullptr;
    EXPECT_THROW(ButtonModer::addButton(std::make_shared<engine::Quad>(10, 10)), std::logic_error);
}

TEST(ButtonModer, KeepsOneItemPerButtonWhileTheButtonExists) {
    engine::Tweener tweener;
    ButtonModer::tweener = &tweener;
    // The count is shared too, so the checks are relative.
    const int before = ButtonModer::numItems();
    auto button = std::make_shared<engine::Quad>(10, 10);
    ButtonModer::addButton(button);
    ButtonModer::addButton(button);
    EXPECT_EQ(ButtonModer::numItems(), before + 1);
    button.reset();
    EXPECT_EQ(ButtonModer::numItems(), before);
    // Avoids leaving a pointer to the local tweener.
    ButtonModer::tweener = nullptr;
}
