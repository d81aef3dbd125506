#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"

#include <cmath>
#include <cstdio>

namespace tallyhaven {

std::string DecimalText::format(double value, int decimals) {
    if (std::isnan(value)) return "-";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const double scale = std::pow(10.0, decimals);
    double rounded = std::floor(value * scale + 0.5) / scale;
    // A scaled value too large for the rounding to matter is printed as it is.
    if (!std::isfinite(rounded)) rounded = value;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace tallyhaven
