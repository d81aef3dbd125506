/*
 * Turns possibly damaged JSON text into text the JSON reader can take, in one pass from left to
 * right. mend copies the input to its result, counting brackets, handing strings to copyString and
 * checking bare words with isReadableWord; it does not check the structure, which is left to the
 * parser. readObject runs that pass and then parses, accepting an object and nothing else. No
 * state is kept between calls.
 */
#include "engine/storage/StoreText.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
// The same character spelled as a JSON escape; the reader decodes both forms alike.
constexpr std::string_view REPLACEMENT_ESCAPE = "\\uFFFD";

// Signs and the point belong to a word, so "1e+5", "-Infinity" and "1.5.2" are each judged, and if
// need be replaced, as one token.
bool isWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
           c == '-' || c == '.';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar of a JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    if (i >= t.size() || !isDigit(t[i])) return false;
    // A leading zero stands alone: for "01" the index stops at 1, and the final comparison with
    // the length refuses the word.
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (i >= t.size() || !isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= t.size() || !isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    return i == t.size();
}

// A word outside strings the reader takes as it is: a literal or a number it can hold.
bool isReadableWord(std::string_view t) {
    if (t == "true" || t == "false" || t == "null") return true;
    if (!isJsonNumber(t)) return false;
    // strtod needs a terminating zero, which a view into the larger text does not have.
    const std::string copy(t);
    return std::isfinite(std::strtod(copy.c_str(), nullptr));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a \uXXXX escape at s[i] (s[i] == '\\'), or -1.
long escapeAt(std::string_view s, std::size_t i) {
    // The length is tested before any character is read, so an index at the very end of the text
    // is allowed; copyString relies on this when it looks for the second half of a pair.
    if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u') return -1;
    long v = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int h = hexValue(s[k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// The length of a well-formed UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    unsigned long cp;
    if (c < 0x80) return 1;
    // C0 and C1 could begin only overlong forms, so they are left out here and the range check
    // below needs no case for two bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, encoded surrogates and code points past U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Copies the string starting at raw[i] (raw[i] == '"') to out, mending what the reader would refuse;
// returns the index after its closing quote, or raw.size() when it never closes.
std::size_t copyString(std::string_view raw, std::size_t i, std::string& out, bool& mended) {
    out += raw[i++];
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '"') {
            out += c;
            return i + 1;
        }
        if (c == '\\') {
            // A backslash as the last character: the string cannot close any more, and the rest is
            // copied unchanged below.
            if (i + 1 >= raw.size()) break;
            const char e = raw[i + 1];
            if (e == 'u') {
                const long unit = escapeAt(raw, i);
                if (unit < 0) {
                    out += REPLACEMENT_ESCAPE;
                    mended = true;
                    i += 2;
                    continue;
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const long low = escapeAt(raw, i + 6);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        out.append(raw.substr(i, 12));
                        i += 12;
                        continue;
                    }
                }
                if (unit >= 0xD800 && unit <= 0xDFFF) {
                    out += REPLACEMENT_ESCAPE;
                    mended = true;
                } else {
                    out.append(raw.substr(i, 6));
                }
                i += 6;
                continue;
            }
            if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
                e == 't') {
                out.append(raw.substr(i, 2));
            } else {
                out += REPLACEMENT_ESCAPE;
                mended = true;
            }
            // Drops the character after the backslash too. If that was the first byte of a longer
            // UTF-8 sequence, each byte left over is replaced in later turns.
            i += 2;
            continue;
        }
        // JSON does not allow raw control characters in a string, so a bare line break or tab is
        // replaced.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += REPLACEMENT_ESCAPE;
            mended = true;
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(raw, i);
        if (n == 0) {
            out += REPLACEMENT;
            mended = true;
            // Moves on by one byte so that no good character is swallowed: E2 82 41 gives two
            // replacements and then 'A'.
            ++i;
            continue;
        }
        out.append(raw.substr(i, n));
        i += n;
    }
    // Never closed: the reader refuses the whole text, as it should.
    out.append(raw.substr(i));
    return raw.size();
}

}  // namespace

StoreText::Result StoreText::mend(std::string_view raw) {
    Result r;
    r.text.reserve(raw.size());
    int depth = 0;
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '[' || c == '{') {
            // The 33rd open bracket ends the pass, before the parser sees any of the text.
            // Brackets inside strings do not count, as copyString has consumed them.
            if (++depth > MAX_DEPTH) {
                r.text.clear();
                r.tooDeep = true;
                return r;
            }
            r.text += c;
            ++i;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket does not take the depth below zero, which would let later
            // nesting go past the limit; the parser refuses the mismatch.
            if (depth > 0) --depth;
            r.text += c;
            ++i;
        } else if (c == '"') {
            i = copyString(raw, i, r.text, r.mended);
        } else if (isWordChar(c)) {
            std::size_t end = i;
            while (end < raw.size() && isWordChar(raw[end])) ++end;
            const std::string_view word = raw.substr(i, end - i);
            if (isReadableWord(word)) {
                r.text.append(word);
            } else {
                // Quoted, so the result is an ordinary JSON string: {"a":NaN} becomes
                // {"a":"unreadable"}.
                r.text += '"' + UNREADABLE + '"';
                r.mended = true;
            }
            i = end;
        } else {
            // Commas, colons and white space, but also characters that have no place here; the
            // parser judges them.
            r.text += c;
            ++i;
        }
    }
    return r;
}

// The mended flag is not passed on, so a caller cannot tell that values were replaced.
std::optional<nlohmann::json> StoreText::readObject(std::string_view raw) {
    const Result text = mend(raw);
    if (text.tooDeep) return std::nullopt;
    auto content = nlohmann::json::parse(text.text, nullptr, /*allow_exceptions=*/false);
    // With exceptions turned off, a failed parse comes back as a discarded value and has to be
    // tested for.
    if (content.is_discarded() || !content.is_object()) return std::nullopt;
    return content;
}

}  // namespace engine
