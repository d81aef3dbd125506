#pragma once
#include <string>

namespace tallyhaven {

// Short figures of the control panel (percentages, experience, fill times): the value rounded half
// up to a number of decimals and printed without trailing zeros, "2.5", "60", "82.5".
class DecimalText {
  public:
    DecimalText() = delete;

    // Not-a-number prints as "-" and the infinities as "inf" / "-inf", so a broken figure never
    // reads as a plausible one.
    static std::string format(double value, int decimals);
};

}  // namespace tallyhaven
