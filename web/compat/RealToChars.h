#pragma once
// Emscripten 3.1.6 (Debian's) ships libc++ 14, which has std::to_chars for integers only. The
// browser build puts this header before every source: it adds the two forms for reals that the
// code uses, on the C library's correctly rounded printf. Desktop builds never see it.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    char text[400];
    const char* printfFormat = fmt == chars_format::scientific ? "%.*e"
                               : fmt == chars_format::fixed    ? "%.*f"
                                                               : "%.*g";
    const int n = std::snprintf(text, sizeof(text), printfFormat, precision, value);
    if (n < 0 || n >= int(sizeof(text)) || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, std::size_t(n));
    return {first + n, errc{}};
}

// The shortest text that reads back as the same real, in the form asked for (fixed: no exponent).
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    if (fmt != chars_format::fixed || !std::isfinite(value)) return to_chars(first, last, value, fmt, 17);
    char sci[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(sci, sizeof(sci), "%.*e", digits - 1, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof(sci), "%.*e", digits - 1, value);
    // sci: [-]d[.ddd]e±XX
    std::string mantissa, out;
    const char* p = sci;
    if (*p == '-') out += *p++;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    if (value == 0) {
        out += "0";
    } else if (exponent >= 0) {
        const std::size_t whole = std::size_t(exponent) + 1;
        if (mantissa.size() <= whole) {
            out += mantissa + std::string(whole - mantissa.size(), '0');
        } else {
            out += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
        }
    } else {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + mantissa;
    }
    if (std::ptrdiff_t(out.size()) > last - first) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc{}};
}

}  // namespace std
#endif
