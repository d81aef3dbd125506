/*
 * Table-driven checks of two text producers: the time to fill, given in minutes or seconds, and
 * plain decimals rounded to a chosen number of places. The unit words follow the language held in
 * AppStrings, which all tests of the process share, so each fill-time test pins a language first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"
#include "game/gameDisplay/businessPanel/controlPanel/MainTile.h"

using namespace tallyhaven;

namespace {

// Puts RU back when the scope ends, not the language that was set before, so a test that runs
// later starts from RU.
struct LangGuard {
    explicit LangGuard(std::string_view lang) { AppStrings::setLang(lang); }
    ~LangGuard() { AppStrings::setLang(AppStrings::RU); }
};

}  // namespace

// Minutes keep one decimal and seconds two: 25000 / 60 = 416.67 reads 416.7, while 3.456 reads
// 3.46.
TEST(FillTimeText, MinutesFromAMinuteSecondsBelowAndAFloorAtAHundredth) {
    LangGuard en(AppStrings::EN);
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {60, "1 min"},       // exactly a minute
        {59.996, "60 sec"},  // rounds up to 60, but is still below a minute
        {59.994, "59.99 sec"}, {126, "2.1 min"},   {25000, "416.7 min"},     {3.456, "3.46 sec"},  // half up
        {3.454, "3.45 sec"},   {5, "5 sec"},  // no trailing zeros
        {0.5, "0.5 sec"},      {0.01, "0.01 sec"}, {0.009999, "< 0.01 sec"}, {0, "< 0.01 sec"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainTile::getFillTimeText(c.seconds), c.text) << c.seconds;
}

TEST(FillTimeText, UnitWordsFollowTheLanguage) {
    LangGuard ru(AppStrings::RU);
    EXPECT_EQ(MainTile::getFillTimeText(90), "1.5 мин");
    EXPECT_EQ(MainTile::getFillTimeText(12.5), "12.5 сек");
    EXPECT_EQ(MainTile::getFillTimeText(0.001), "< 0.01 сек");
}

// 143.25 is exact in binary, so it is a true tie: half up gives 143.3 where half to even would
// give 143.2. -0.04 has to lose its sign along with its digits, and 1e20 is beyond a 64-bit
// integer.
TEST(DecimalText, RoundsHalfUpAndDropsTrailingZeros) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {82.5, 1, "82.5"}, {85, 1, "85"},        {30, 1, "30"},   {0.05, 1, "0.1"},
        {0.04, 1, "0"},    {143.25, 1, "143.3"}, {-0.04, 1, "0"}, {1e20, 1, "100000000000000000000"},
        {2.5, 0, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText::format(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(DecimalText::format(std::numeric_limits<double>::quiet_NaN(), 1), "-");
    EXPECT_EQ(DecimalText::format(std::numeric_limits<double>::infinity(), 2), "inf");
}
