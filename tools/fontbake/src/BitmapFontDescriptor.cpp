/*
 * Turns a font descriptor into JSON text and back, and answers glyph and kerning lookups on it.
 * Reading goes through two field helpers that check the type and range of each number and name the
 * failing entry in the exception. The lookups are binary searches, so both lists must be sorted
 * before they are used: fromJson sorts what it reads, while code that fills the lists itself has
 * to add entries in order.
 */
#include "BitmapFontDescriptor.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tallyhaven::fontbake {

namespace {

using Json = nlohmann::ordered_json;

// Reads a required whole number. `where` prefixes each message, so a bad entry is reported as,
// say, "chars[12]: field 'x' is missing". A number written as 3.0 is refused too, because the
// parser stores it as floating point.
int intField(const Json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) throw std::runtime_error(where + ": field '" + name + "' is missing");
    if (!it->is_number_integer())
        throw std::runtime_error(where + ": field '" + name + "' is not an integer");
    const auto value = it->get<long long>();
    // The check comes before the narrowing to int. The limit of 16777216 either way also leaves
    // room for later sums such as x + width, which reach at most 33554432 and cannot overflow an
    // int.
    if (value < -(1 << 24) || value > (1 << 24))
        throw std::runtime_error(where + ": field '" + name + "' is out of range");
    return static_cast<int>(value);
}

// The sign is checked while the value is still an int; after the cast to char32_t a negative
// number would look like a huge positive one.
char32_t codePointField(const Json& object, const char* name, const std::string& where) {
    const int value = intField(object, name, where);
    if (value < 0 || value > 0x10FFFF)
        throw std::runtime_error(where + ": '" + name + "' is not a code point");
    return static_cast<char32_t>(value);
}

}  // namespace

// Builds the text by hand around small dumped objects, because a plain dump puts everything on one
// line and an indented dump spreads each glyph over many. The ordered JSON type keeps the fields
// in the order they are added here, so equal descriptors give equal text.
std::string BitmapFontDescriptor::toJson() const {
    Json head;
    head["face"] = face;
    head["size"] = size;
    head["lineHeight"] = lineHeight;
    head["base"] = base;
    head["scaleW"] = scaleW;
    head["scaleH"] = scaleH;
    std::string out = head.dump();
    out.pop_back();  // reopen the object to add the two lists
    out += ",\n\"chars\": [";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        Json item = {{"id", static_cast<unsigned>(c.id)},
                     {"x", c.x},
                     {"y", c.y},
                     {"width", c.width},
                     {"height", c.height},
                     {"xoffset", c.xoffset},
                     {"yoffset", c.yoffset},
                     {"xadvance", c.xadvance}};
        // The comma goes before each item except the first, so the list never ends in a trailing
        // comma, and an empty list still closes as valid JSON.
        out += (i ? ",\n  " : "\n  ") + item.dump();
    }
    out += "\n],\n\"kernings\": [";
    for (std::size_t i = 0; i < kernings.size(); ++i) {
        const Kerning& k = kernings[i];
        Json item = {{"first", static_cast<unsigned>(k.first)},
                     {"second", static_cast<unsigned>(k.second)},
                     {"amount", k.amount}};
        out += (i ? ",\n  " : "\n  ") + item.dump();
    }
    // The brace closes the object whose own closing brace was removed above.
    out += "\n]}\n";
    return out;
}

// Reads the header fields, then both lists, and stops at the first problem. Both lists must be
// present, though they may be empty, and unknown fields are ignored.
BitmapFontDescriptor BitmapFontDescriptor::fromJson(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Rethrown as std::runtime_error so that callers need to catch only one type for syntax
        // and field errors alike.
        throw std::runtime_error(std::string("not JSON: ") + error.what());
    }
    if (!root.is_object()) throw std::runtime_error("the descriptor is not a JSON object");
    BitmapFontDescriptor d;
    const auto face = root.find("face");
    if (face == root.end() || !face->is_string())
        throw std::runtime_error("field 'face' is missing or not text");
    d.face = face->get<std::string>();
    d.size = intField(root, "size", "descriptor");
    d.lineHeight = intField(root, "lineHeight", "descriptor");
    d.base = intField(root, "base", "descriptor");
    d.scaleW = intField(root, "scaleW", "descriptor");
    d.scaleH = intField(root, "scaleH", "descriptor");

    const auto chars = root.find("chars");
    if (chars == root.end() || !chars->is_array())
        throw std::runtime_error("field 'chars' is missing or not a list");
    for (std::size_t i = 0; i < chars->size(); ++i) {
        const Json& item = (*chars)[i];
        const std::string where = "chars[" + std::to_string(i) + "]";
        if (!item.is_object()) throw std::runtime_error(where + " is not an object");
        Char c;
        c.id = codePointField(item, "id", where);
        c.x = intField(item, "x", where);
        c.y = intField(item, "y", where);
        c.width = intField(item, "width", where);
        c.height = intField(item, "height", where);
        c.xoffset = intField(item, "xoffset", where);
        c.yoffset = intField(item, "yoffset", where);
        c.xadvance = intField(item, "xadvance", where);
        d.chars.push_back(c);
    }
    const auto kernings = root.find("kernings");
    if (kernings == root.end() || !kernings->is_array())
        throw std::runtime_error("field 'kernings' is missing or not a list");
    for (std::size_t i = 0; i < kernings->size(); ++i) {
        const Json& item = (*kernings)[i];
        const std::string where = "kernings[" + std::to_string(i) + "]";
        if (!item.is_object()) throw std::runtime_error(where + " is not an object");
        d.kernings.push_back({codePointField(item, "first", where), codePointField(item, "second", where),
                              intField(item, "amount", where)});
    }
    // Lookups below rely on the order; a hand-edited file may not keep it.
    std::stable_sort(d.chars.begin(), d.chars.end(),
                     [](const Char& a, const Char& b) { return a.id < b.id; });
    // Compares `first` and then `second`, the same order the search in kerning() uses; the two
    // must change together. Being stable, the sort keeps repeated pairs in file order.
    std::stable_sort(d.kernings.begin(), d.kernings.end(), [](const Kerning& a, const Kerning& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return d;
}

// Returns null when the id is absent. The pointer goes into `chars`, so it is valid only until
// that list changes. If an id is repeated, the earliest entry is returned.
const BitmapFontDescriptor::Char* BitmapFontDescriptor::find(char32_t id) const {
    const auto it =
        std::lower_bound(chars.begin(), chars.end(), id, [](const Char& c, char32_t v) { return c.id < v; });
    // lower_bound stops at the first id that is not smaller, which may be a different one: with
    // ids 65 and 67, a search for 66 lands on 67, hence the equality test.
    return it != chars.end() && it->id == id ? &*it : nullptr;
}

// A pair that is not listed has no adjustment, so 0 covers both an unknown character and an
// unkerned pair.
int BitmapFontDescriptor::kerning(char32_t first, char32_t second) const {
    const auto it = std::lower_bound(kernings.begin(), kernings.end(), std::make_pair(first, second),
                                     [](const Kerning& k, const std::pair<char32_t, char32_t>& v) {
                                         return k.first != v.first ? k.first < v.first : k.second < v.second;
                                     });
    return it != kernings.end() && it->first == first && it->second == second ? it->amount : 0;
}

}  // namespace tallyhaven::fontbake
