#include "game/utils/LargeNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace tallyhaven {

namespace {

struct Step {
    double lower;  // the step holds amounts from here up to the next step's lower bound
    double unit;
    const char* suffix;
};

// The first step, " M", is used only when asked for; below it amounts are written in full.
constexpr Step kSteps[] = {
    {1e6, 1e3, " M"},    {1e9, 1e6, " B"},   {1e12, 1e9, " T"},   {1e15, 1e12, " q"},
    {1e18, 1e15, " Qq"}, {1e21, 1e18, " s"}, {1e24, 1e21, " Ss"}, {1e27, 1e24, " O"},
    {1e30, 1e27, " N"},  {1e33, 1e30, " d"}, {1e36, 1e33, " U"},  {1e39, 1e36, " Dd"},
};
constexpr double kPastLastStep = 1e42;

// Half up, toward positive infinity at exactly .5. x - floor(x) is exact in binary floating point,
// so values like 0.49999999999999994 are not pushed over the half as floor(x + 0.5) would do.
double roundHalfUp(double x) {
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1 : down;
}

// A small fixed buffer: the longest result is a sign, "1.798e308" or a nine-digit number with two
// separators, or "1000" with three decimals and a suffix; only the returned string is allocated.
class Out {
  public:
    void put(char c) { buf_[len_++] = c; }
    void put(const char* s) {
        const std::size_t n = std::strlen(s);
        std::memcpy(buf_ + len_, s, n);
        len_ += n;
    }
    void put(std::string_view s) {
        std::memcpy(buf_ + len_, s.data(), s.size());
        len_ += s.size();
    }
    char* cursor() { return buf_ + len_; }
    char* end() { return buf_ + sizeof(buf_); }
    void advanceTo(char* p) { len_ = static_cast<std::size_t>(p - buf_); }
    std::string str() const { return std::string(buf_, len_); }

  private:
    char buf_[64];
    std::size_t len_ = 0;
};

// Shortest decimal text that reads back as the same real, never with an exponent.
void putShortestFixed(Out& out, double q) {
    out.advanceTo(std::to_chars(out.cursor(), out.end(), q, std::chars_format::fixed).ptr);
}

void putGrouped(Out& out, std::uint64_t n, char separator) {
    char digits[24];
    const char* last = std::to_chars(digits, digits + sizeof(digits), n).ptr;
    const auto count = static_cast<std::size_t>(last - digits);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t remaining = count - i;
        if (i > 0 && remaining % 3 == 0) out.put(separator);
        out.put(digits[i]);
    }
}

// "1.235e42": mantissa rounded to the same number of decimals as the suffix forms, no trailing
// zeros, no "+" and no leading zeros in the exponent.
void putScientific(Out& out, double a, int decimals) {
    char text[40];
    const char* last =
        std::to_chars(text, text + sizeof(text), a, std::chars_format::scientific, decimals).ptr;
    const std::string_view all(text, static_cast<std::size_t>(last - text));
    const std::size_t e = all.find('e');
    std::string_view mantissa = all.substr(0, e);
    if (mantissa.find('.') != std::string_view::npos) {
        while (mantissa.back() == '0') mantissa.remove_suffix(1);
        if (mantissa.back() == '.') mantissa.remove_suffix(1);
    }
    std::string_view exponent = all.substr(e + 1);
    if (exponent.front() == '+') exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    out.put(mantissa);
    out.put('e');
    out.put(exponent);
}

// "12.35e9": the scientific form's digits with the point moved so the power is a multiple of three.
void putEngineering(Out& out, double a, int decimals) {
    char text[40];
    const char* last =
        std::to_chars(text, text + sizeof(text), a, std::chars_format::scientific, decimals).ptr;
    const std::string_view all(text, static_cast<std::size_t>(last - text));
    const std::size_t e = all.find('e');
    int exponent = 0;
    std::from_chars(all.data() + e + 1 + (all[e + 1] == '+'), all.data() + all.size(), exponent);
    const int shift = ((exponent % 3) + 3) % 3;
    // The mantissa's digits without the point; rounding has already carried "9.9996" to "1.000".
    std::string digits;
    for (char c : all.substr(0, e))
        if (c != '.') digits += c;
    while (static_cast<int>(digits.size()) < shift + 1) digits += '0';
    std::string mantissa = digits.substr(0, static_cast<std::size_t>(shift) + 1);
    std::string_view rest = std::string_view(digits).substr(static_cast<std::size_t>(shift) + 1);
    while (!rest.empty() && rest.back() == '0') rest.remove_suffix(1);
    out.put(std::string_view(mantissa));
    if (!rest.empty()) {
        out.put('.');
        out.put(rest);
    }
    out.put('e');
    char power[8];
    out.put(std::string_view(
        power,
        static_cast<std::size_t>(std::to_chars(power, power + sizeof(power), exponent - shift).ptr - power)));
}

}  // namespace

std::string LargeNumbers::getStringOfNumber(double value, bool withMillions, bool commaSeparator,
                                            bool twoDecimals) {
    if (std::isnan(value)) return "-";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";

    const double r = roundHalfUp(value);
    Out out;
    if (r < 0) out.put('-');
    const double a = std::fabs(r);

    if (a >= kPastLastStep && notation != Notation::Engineering) {
        putScientific(out, a, twoDecimals ? 2 : 3);
        return out.str();
    }
    if (notation != Notation::Letters && a >= (withMillions ? kSteps[0].lower : kSteps[1].lower)) {
        if (notation == Notation::Scientific)
            putScientific(out, a, twoDecimals ? 2 : 3);
        else
            putEngineering(out, a, twoDecimals ? 2 : 3);
        return out.str();
    }
    const double d = twoDecimals ? 10 : 1;
    for (std::size_t i = std::size(kSteps); i-- > 0;) {
        const Step& step = kSteps[i];
        if (a < step.lower) continue;
        if (i == 0 && !withMillions) break;
        // In exactly this order, so that an amount just under a step's upper bound reads "1000"
        // with the lower suffix rather than jumping a step.
        const double q = roundHalfUp((a / step.unit) / d) / (1000 / d);
        putShortestFixed(out, q);
        out.put(step.suffix);
        return out.str();
    }
    // Below 10^9 (10^6 with millions): at most nine digits, grouped by three.
    putGrouped(out, static_cast<std::uint64_t>(a), commaSeparator ? ',' : ' ');
    return out.str();
}

}  // namespace tallyhaven
