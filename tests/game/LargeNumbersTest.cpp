/*
 * Checks the text that LargeNumbers::getStringOfNumber builds, using two tables of inputs and
 * expected strings. The first test walks kCases in the letter notation and covers grouping, suffix
 * steps, powers of ten, negatives and values that are not finite. The second runs each row of
 * kNotationCases through the scientific and the engineering notation. The notation is set by a
 * static call and stays in force for later calls, so the second test puts Letters back at its end;
 * the first relies on Letters without setting it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "game/utils/LargeNumbers.h"

using tallyhaven::LargeNumbers;

namespace {

// The suffix is picked after the value is rounded to a whole number but before the shortened
// number is rounded: 999999999999 reads 1000 B, while 999999999999999.5 first becomes 1e15 and
// reads 1 q. Shortened numbers keep up to three decimals, or two with twoDecimals, and
// commaSeparator affects only numbers written in full.
struct Case {
    double value;
    bool withMillions;
    bool commaSeparator;
    bool twoDecimals;
    const char* expected;
};

// Gives the next double toward zero, which is the largest value under a positive bound.
// Subtracting 1 would not do: near 1e18 doubles lie 128 apart, so 1e18 - 1 rounds back to 1e18 and
// lands on the wrong side of the step.
double below(double bound) {
    return std::nextafter(bound, 0.0);
}

// Comparisons such as value < 1e9 are false for NaN, so range checks alone cannot sort it; the
// table expects a dash with the flags off and on.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// clang-format off
const Case kCases[] = {
    // value                 M      ,      2dec   expected
    // Whole numbers, rounding half up, grouping.
    {0,                      false, false, false, "0"},
    {0.49,                   false, false, false, "0"},
    {0.49999999999999994,    false, false, false, "0"},  // the largest real under one half
    {0.5,                    false, false, false, "1"},
    {999,                    false, false, false, "999"},
    {999.5,                  false, false, false, "1 000"},
    {1000,                   false, false, false, "1 000"},
    {1234,                   false, false, false, "1 234"},
    {12345.5,                false, false, false, "12 346"},
    {999999,                 false, false, false, "999 999"},
    {999999.5,               false, false, false, "1 000 000"},
    {1000000,                false, false, false, "1 000 000"},
    {1234567,                false, false, false, "1 234 567"},
    {1234567,                false, true,  false, "1,234,567"},
    {999999500,              false, false, false, "999 999 500"},
    {999999999,              false, false, false, "999 999 999"},
    {999999999,              false, true,  false, "999,999,999"},
    // The million step, only when asked for.
    {999999,                 true,  false, false, "999 999"},
    {999999.5,               true,  false, false, "1 M"},
    {1000000,                true,  false, false, "1 M"},
    {1234567,                true,  false, false, "1.235 M"},
    {1234567,                true,  false, true,  "1.23 M"},
    {1234567,                true,  true,  false, "1.235 M"},
    {999999500,              true,  false, false, "1000 M"},
    // The suffix steps: each lower bound reads 1, just under it reads 1000 of the step below.
    {999999999.5,            false, false, false, "1 B"},
    {1e9,                    false, false, false, "1 B"},
    {1e9,                    true,  false, false, "1 B"},
    {1000500000,             false, false, false, "1.001 B"},  // 1000.5 thousandths round up
    {1005000000,             false, false, true,  "1.01 B"},   // 100.5 hundredths round up
    {2500000000,             false, false, false, "2.5 B"},
    {2500000000,             false, true,  false, "2.5 B"},
    {123456789012,           false, false, false, "123.457 B"},
    {123456789012,           false, false, true,  "123.46 B"},
    {999999999999,           false, false, false, "1000 B"},
    {1e12,                   false, false, false, "1 T"},
    {999999999999999,        false, false, false, "1000 T"},
    {999999999999999.5,      false, false, false, "1 q"},     // rounded to whole first
    {1e15,                   false, false, false, "1 q"},
    {below(1e18),            false, false, false, "1000 q"},
    {1e18,                   false, false, false, "1 Qq"},
    {below(1e21),            false, false, false, "1000 Qq"},
    {1e21,                   false, false, false, "1 s"},
    {1.682856009e21,         false, false, false, "1.683 s"},
    {5.4438040001e23,        false, false, false, "544.38 s"},
    {below(1e24),            false, false, false, "1000 s"},
    {1e24,                   false, false, false, "1 Ss"},
    {below(1e27),            false, false, false, "1000 Ss"},
    {1e27,                   false, false, false, "1 O"},
    {below(1e30),            false, false, false, "1000 O"},
    {1e30,                   false, false, false, "1 N"},
    {below(1e33),            false, false, false, "1000 N"},
    {1e33,                   false, false, false, "1 d"},
    {below(1e36),            false, false, false, "1000 d"},
    {1e36,                   false, false, false, "1 U"},
    {below(1e39),            false, false, false, "1000 U"},
    {1e39,                   false, false, false, "1 Dd"},
    {below(1e42),            false, false, false, "1000 Dd"},
    {below(1e42),            true,  false, true,  "1000 Dd"},
    // Past the last step: mantissa and power of ten.
    {1e42,                   false, false, false, "1e42"},
    {1.2346e42,              false, false, false, "1.235e42"},
    {1.2346e42,              true,  true,  true,  "1.23e42"},
    {9.9996e42,              false, false, false, "1e43"},
    {1.5e100,                false, false, false, "1.5e100"},
    {DBL_MAX,                false, false, false, "1.798e308"},
    // Negatives mirror the positives; the value is rounded before its sign is taken.
    {-123,                   false, false, false, "-123"},
    {-1234,                  false, false, false, "-1 234"},
    {-123456,                false, false, false, "-123 456"},
    {-1234567,               false, true,  false, "-1,234,567"},
    {-1234567,               true,  false, false, "-1.235 M"},
    {-2500000000,            false, false, false, "-2.5 B"},
    {-1e45,                  false, false, false, "-1e45"},
    {-0.0,                   false, false, false, "0"},
    {-0.5,                   false, false, false, "0"},
    {-0.6,                   false, false, false, "-1"},
    {-1.5,                   false, false, false, "-1"},
    // Not a number and infinities.
    {kNaN,                   false, false, false, "-"},
    {kNaN,                   true,  true,  true,  "-"},
    {kInf,                   false, false, false, "inf"},
    {-kInf,                  true,  false, false, "-inf"},
};
// clang-format on

}  // namespace

// Halves round toward positive infinity, also below zero: -1.5 gives -1, and -0.5 gives 0 without
// a minus sign. The row 0.49999999999999994 would catch a plain floor(value + 0.5), because that
// sum is exactly 1.0 in double arithmetic. From 1e42 on, a mantissa that rounds up to 10 carries
// into the exponent, so 9.9996e42 reads 1e43.
TEST(LargeNumbers, FormatsEveryMagnitudeAndFlagCombination) {
    for (const Case& c : kCases) {
        // The message adds the hexadecimal form because the default six digits print below(1e18)
        // and 1e18 alike. A failed EXPECT lets the loop go on, so one run reports every bad row.
        EXPECT_EQ(LargeNumbers::getStringOfNumber(c.value, c.withMillions, c.commaSeparator, c.twoDecimals),
                  c.expected)
            << "value " << c.value << " (" << std::hexfloat << c.value << std::defaultfloat << ")"
            << " withMillions=" << c.withMillions << " commaSeparator=" << c.commaSeparator
            << " twoDecimals=" << c.twoDecimals;
    }
}

namespace {

// Both notations count significant digits, four or, with twoDecimals, three, whereas the letters
// count decimals. Engineering keeps the exponent a multiple of three, with one to three digits
// before the point: 1.235e10 becomes 12.35e9, and 1.798e308 becomes 179.8e306.
struct NotationCase {
    double value;
    bool withMillions;
    bool twoDecimals;
    const char* scientific;
    const char* engineering;
};

// clang-format off
const NotationCase kNotationCases[] = {
    // value              M      2dec   scientific      engineering
    {999999999,           false, false, "999 999 999",  "999 999 999"},   // in full below the letters
    {999999,              true,  false, "999 999",      "999 999"},
    {1e9,                 false, false, "1e9",          "1e9"},
    {1234567,             true,  false, "1.235e6",      "1.235e6"},
    {1234567,             true,  true,  "1.23e6",       "1.23e6"},
    {1.235e10,            false, false, "1.235e10",     "12.35e9"},
    {1.2345e11,           false, false, "1.234e11",     "123.4e9"},       // the nearest binary value is below .5
    {1.5e13,              false, false, "1.5e13",       "15e12"},
    {999940000000,        false, false, "9.999e11",     "999.9e9"},
    {999996000000,        false, false, "1e12",         "1e12"},          // rounding carries into the next power
    {2.5e15,              false, true,  "2.5e15",       "2.5e15"},
    {1.682856009e21,      false, false, "1.683e21",     "1.683e21"},
    {5.4438040001e23,     false, true,  "5.44e23",      "544e21"},
    {1.2345678e45,        false, false, "1.235e45",     "1.235e45"},
    {-2.5e9,              false, false, "-2.5e9",       "-2.5e9"},
    {-1234,               false, false, "-1 234",       "-1 234"},
    {1.7976931348623157e308, false, false, "1.798e308", "179.8e306"},
};
// clang-format on

}  // namespace

// The exponent starts at the same value as the suffix would: 1e9 without withMillions, 1e6 with
// it. So 999999999 is still written in full without the flag, while 1234567 with it reads 1.235e6.
TEST(LargeNumbersTest, ScientificAndEngineeringTakeOverWhereTheLettersWould) {
    for (const auto& c : kNotationCases) {
        SCOPED_TRACE(c.value);
        LargeNumbers::setNotation(LargeNumbers::Notation::Scientific);
        EXPECT_EQ(LargeNumbers::getStringOfNumber(c.value, c.withMillions, false, c.twoDecimals),
                  c.scientific);
        LargeNumbers::setNotation(LargeNumbers::Notation::Engineering);
        EXPECT_EQ(LargeNumbers::getStringOfNumber(c.value, c.withMillions, false, c.twoDecimals),
                  c.engineering);
    }
    // Later tests in the same process would otherwise still get Engineering. The loop uses EXPECT,
    // which does not return early, so a failed row still reaches this line.
    LargeNumbers::setNotation(LargeNumbers::Notation::Letters);
    // Relies on the default flags and shows that the letters are back: 1.5e13 / 1e12 is 15.
    EXPECT_EQ(LargeNumbers::getStringOfNumber(1.5e13), "15 T");
    EXPECT_EQ(LargeNumbers::getStringOfNumber(kNaN), "-");
}
