#pragma once
#include <string>

namespace tallyhaven {

// The one formatter of amounts: money, prices, profits, income per second and points.
class LargeNumbers {
  public:
    LargeNumbers() = delete;

    // Whole numbers with grouped digits ("1 234 567"), and from a billion up (from a million with
    // `withMillions`) up to three decimals and a short suffix ("2.5 B", "1.235 M"). Callers add the
    // currency sign and units themselves.
    //   withMillions   — also shorten one million up to one billion to " M".
    //   commaSeparator — group digits with "," instead of a blank.
    //   twoDecimals    — two decimals instead of three in the suffix forms.
    // Past the last suffix (10^42 and above) the amount is written as a mantissa with the same
    // decimals and a power of ten, "1.235e42". A negative amount is written as its absolute value
    // with a "-" in front ("-2.5 B"); infinities are "inf" and "-inf"; not-a-number is "-", a
    // dash for "no amount", so a broken figure never reads as a plausible one.
    static std::string getStringOfNumber(double value, bool withMillions = false, bool commaSeparator = false,
                                         bool twoDecimals = false);
};

}  // namespace tallyhaven
