/*
 * Parses code point lists into a sorted set without duplicates and converts code points to and
 * from UTF-8. parse() splits the list at commas, reads each item as a number or a range, and sorts
 * the collected points at the end. contains() searches by halves and so depends on that final
 * sort. The UTF-8 helpers and describe() are independent of any set.
 */
#include "CodePointSet.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace tallyhaven::fontbake {

namespace {

constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Accepts decimal digits, or hex digits after a 0x or U+ prefix. `whole` is the full item, so an
// error in one end of a range still shows the range.
char32_t parseNumber(const std::string& item, const std::string& whole) {
    std::string digits = trim(item);
    int base = 10;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0 || digits.rfind("U+", 0) == 0 ||
        digits.rfind("u+", 0) == 0) {
        digits = digits.substr(2);
        base = 16;
    }
    // Eight digits at most keep the sum within 32 bits even in hex (0xFFFFFFFF), so it cannot wrap
    // around before the range check below.
    if (digits.empty() || digits.size() > 8) throw std::invalid_argument("bad code point '" + whole + "'");
    unsigned long value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) throw std::invalid_argument("bad code point '" + whole + "'");
        value = value * base + digit;
    }
    // Surrogates, 0xD800 to 0xDFFF, are UTF-16 building blocks and not characters, so neither a
    // single point nor the end of a range may be one.
    if (value > MAX_CODE_POINT || (value >= 0xD800 && value <= 0xDFFF))
        throw std::invalid_argument("not a Unicode scalar value: '" + whole + "'");
    return static_cast<char32_t>(value);
}

}  // namespace

CodePointSet CodePointSet::parse(const std::string& list) {
    CodePointSet set;
    std::size_t start = 0;
    // The `<=` lets the loop see the empty piece after a final comma. For "32," the second pass
    // starts at 3, the list's size, finds nothing and ends. An empty list gives an empty set the
    // same way, while "32,,33" is an error.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = trim(list.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            if (comma == list.size()) break;
            throw std::invalid_argument("empty item in code point list '" + list + "'");
        }
        // A dash after the first character separates a range ("0x400-0x45F").
        const std::size_t dash = item.find('-', 1);
        const char32_t from = parseNumber(item.substr(0, dash), item);
        const char32_t to = dash == std::string::npos ? from : parseNumber(item.substr(dash + 1), item);
        if (to < from) throw std::invalid_argument("range runs backwards: '" + item + "'");
        for (char32_t p = from; p <= to; ++p) {
            // A range may span the surrogates even though its ends cannot be among them:
            // 0xD7FF-0xE000 adds just those two end points.
            if (p >= 0xD800 && p <= 0xDFFF) continue;
            set.m_points.push_back(p);
        }
    }
    std::sort(set.m_points.begin(), set.m_points.end());
    // std::unique drops only neighbouring duplicates, so it has to follow the sort.
    set.m_points.erase(std::unique(set.m_points.begin(), set.m_points.end()), set.m_points.end());
    return set;
}

bool CodePointSet::contains(char32_t point) const {
    return std::binary_search(m_points.begin(), m_points.end(), point);
}

// Writes one to four bytes depending on the size of the value. U+2713 takes the three-byte branch
// and becomes E2 9C 93.
std::string CodePointSet::toUtf8(char32_t p) {
    std::string out;
    if (p < 0x80) {
        out += static_cast<char>(p);
    } else if (p < 0x800) {
        out += static_cast<char>(0xC0 | (p >> 6));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        out += static_cast<char>(0xE0 | (p >> 12));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (p >> 18));
        out += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    }
    return out;
}

std::u32string CodePointSet::fromUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            throw std::invalid_argument("malformed UTF-8 text");
        }
        // Each following byte must have 10 as its top bits and adds six bits. For C2 AB the lead
        // leaves 2, then 2 * 64 + 0x2B gives 0xAB.
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) throw std::invalid_argument("truncated UTF-8 text");
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) throw std::invalid_argument("malformed UTF-8 text");
            point = (point << 6) | (next & 0x3F);
        }
        out += point;
        i += extra + 1;
    }
    return out;
}

std::string CodePointSet::describe(char32_t point) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    // Spaces, control characters, DEL and the range 0x80 to 0x9F would be invisible or upset a
    // terminal, so these are shown by number alone.
    const bool printable = point > 0x20 && !(point >= 0x7F && point < 0xA0);
    return printable ? std::string(code) + " " + toUtf8(point) : std::string(code);
}

}  // namespace tallyhaven::fontbake
