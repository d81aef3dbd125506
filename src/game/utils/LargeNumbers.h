#pragma once
#include <string>

#include "game/gameDisplay/PlayerOptions.h"

namespace tallyhaven {

// The one formatter of amounts: money, prices, profits, income per second and points.
class LargeNumbers {
  public:
    using Notation = PlayerOptions::Notation;

    LargeNumbers() = delete;

    // How every amount of the game is written from now on, the player's choice. Letters is the
    // game's own form; Scientific and Engineering take over where the letters would start, with
    // four significant digits (three with `twoDecimals`): "1.235e12", and "12.35e9" with powers
    // of ten in steps of three. Below that, amounts are written in full in every notation.
    static void setNotation(Notation value) { notation = value; }
    static Notation getNotation() { return notation; }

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

  private:
    static inline Notation notation = Notation::Letters;
};

}  // namespace tallyhaven
