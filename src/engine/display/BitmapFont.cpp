/*
 * Builds bitmap fonts from a JSON descriptor and an atlas texture, and hands them out by name. The
 * JSON, streamed through DescriptorReader or copied from a parsed tree by fromJson, becomes a
 * Descriptor of plain number records, which build checks and turns into glyph textures and kerning
 * pairs. Names resolve through two static maps, fonts at hand and fonts still to be read; get
 * moves a name from the second to the first when it is first asked for. A third map, keyed by
 * descriptor path, lets load take a font prepared earlier instead of reading the files.
 */
#include "engine/display/BitmapFont.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/display/Texture.h"

namespace engine {

namespace {

// Puts the first code point in the high half, so order counts: A then V gives 0x0000004100000056,
// V then A another key.
std::uint64_t pairKey(char32_t a, char32_t b) {
    return (std::uint64_t(a) << 32) | std::uint64_t(b);
}

// The numbers a descriptor gives: the font's own metrics, a glyph's, a kerning pair's.
enum Key {
    // The order matters: keys up to SCALE_H belong to the font itself, those from ID on to glyphs
    // and pairs, and both the reader and fromJson split them at that point. KEY_NAMES follows the
    // same order, and the count must stay within the 32 bits of Record::present.
    SIZE,
    LINE_HEIGHT,
    BASE,
    SCALE_W,
    SCALE_H,
    ID,
    X,
    Y,
    WIDTH,
    HEIGHT,
    X_OFFSET,
    Y_OFFSET,
    X_ADVANCE,
    FIRST,
    SECOND,
    AMOUNT,
    KEYS
};
constexpr const char* KEY_NAMES[KEYS] = {"size",     "lineHeight", "base",   "scaleW", "scaleH",  "id",
                                         "x",        "y",          "width",  "height", "xoffset", "yoffset",
                                         "xadvance", "first",      "second", "amount"};

int keyOf(std::string_view name) {
    for (int k = 0; k < KEYS; ++k)
        if (name == KEY_NAMES[k]) return k;
    return -1;
}

// One object of the descriptor, by the numbers it holds; anything else in it is of no interest.
struct Record {
    double value[KEYS] = {};
    // One bit per Key tells a number given as 0 from one not given; X, which is key 6, has the bit
    // 64.
    std::uint32_t present = 0;

    void set(int key, double v) {
        value[key] = v;
        present |= 1u << key;
    }
    void clear(int key) { present &= ~(1u << key); }
    bool has(Key key) const { return (present >> key) & 1u; }
    double get(Key key, const std::string& where) const {
        if (!has(key))
            throw std::runtime_error("Bitmap font " + where + ": \"" + KEY_NAMES[key] +
                                     "\" is missing or not a number");
        return value[key];
    }
};

struct Descriptor {
    bool isObject = false;
    std::string face;
    Record font;
    // Tells an empty chars list, which builds a font without glyphs, from a missing one, which
    // build refuses.
    bool hasChars = false;
    std::vector<Record> chars;
    std::vector<Record> kernings;
};

// Keeps the known fields that hold numbers. A value that is no object gives an empty record, which
// build rejects at the first number it asks for.
Record recordOf(const nlohmann::json& j) {
    Record r;
    if (!j.is_object()) return r;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const int key = keyOf(it.key());
        if (key >= 0 && it->is_number()) r.set(key, it->get<double>());
    }
    return r;
}

// Reads a descriptor's text straight into its records, without a tree of every glyph and pair
// first: a body font has thousands of kerning pairs, and building that tree was most of what the
// game's start spent on its fonts.
class DescriptorReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit DescriptorReader(Descriptor& d) : d_(d) {}

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t v) override { return number(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& v) override {
        if (depth_ == 1 && key_ == "face") d_.face = v;
        return scalar();
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) d_.isObject = true;
        // A list element gets its record as it opens, so that the fields read next land in
        // list_->back().
        if (depth_ == 2 && list_) list_->emplace_back();
        ++depth_;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            key_ = k;
            field_ = keyOf(k);
            // A glyph's key such as "x" among the font's own fields is ignored, just as fromJson
            // clears it.
            if (field_ > SCALE_H) field_ = -1;
        } else if (depth_ == 3 && list_) {
            field_ = keyOf(k);
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 1) {
            list_ = key_ == "chars" ? &d_.chars : key_ == "kernings" ? &d_.kernings : nullptr;
            if (list_) list_->clear();
            if (key_ == "chars") d_.hasChars = true;
            if (key_ != "chars" && key_ != "kernings" && field_ >= 0) d_.font.clear(field_);
        } else if (depth_ == 2 && list_) {
            // An element that is no object has none of the numbers it needs.
            list_->emplace_back();
        }
        ++depth_;
        return true;
    }
    bool end_array() override {
        // Without this, an object nested in a later field of the font would add a record to the
        // old list.
        if (--depth_ == 1) list_ = nullptr;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Stores a number where a known field is open. Elsewhere it counts as any other value, so a
    // bare number inside chars becomes an empty record.
    bool number(double v) {
        if (depth_ == 1 && field_ >= 0)
            d_.font.set(field_, v);
        else if (depth_ == 3 && list_ && field_ >= 0)
            list_->back().set(field_, v);
        else
            return scalar();
        return true;
    }
    // A value that is no number: where a number belongs, the number is missing; an element of a
    // list that is no object has none.
    bool scalar() {
        if (depth_ == 1) {
            if (field_ >= 0) d_.font.clear(field_);
            if (key_ == "chars") d_.hasChars = false;
        } else if (depth_ == 3 && list_ && field_ >= 0) {
            list_->back().clear(field_);
        } else if (depth_ == 2 && list_) {
            list_->emplace_back();
        }
        return true;
    }

    Descriptor& d_;
    // 0 is outside the root, 1 among the font's own fields, 2 among a list's elements and 3 inside
    // one element; values nested deeper are passed over.
    int depth_ = 0;
    std::string key_;
    int field_ = -1;
    std::vector<Record>* list_ = nullptr;
};

// Throws when something needed is missing: the font's size, lineHeight and base, a glyph's id,
// size, offsets and advance, or a number of a kerning pair. A glyph's x and y are asked for only
// where it has an area.
std::shared_ptr<BitmapFont> build(const Descriptor& d, std::shared_ptr<Texture> atlas) {
    if (!atlas) throw std::invalid_argument("A bitmap font needs its atlas");
    if (!d.isObject) throw std::runtime_error("Bitmap font descriptor is not an object");
    const std::string where = "\"" + d.face + "\"";
    const Record& f = d.font;
    auto font = std::make_shared<BitmapFont>(d.face, f.get(SIZE, where), f.get(LINE_HEIGHT, where),
                                             f.get(BASE, where));
    // Glyph rectangles are given on an atlas of scaleW x scaleH; a picture stored at another
    // resolution is addressed through that scale.
    const double scaleW = f.has(SCALE_W) ? f.value[SCALE_W] : atlas->width();
    const double scaleH = f.has(SCALE_H) ? f.value[SCALE_H] : atlas->height();
    auto page = atlas;
    // An atlas 1024 pixels wide with a scaleW of 512 gets 1024 / 512 = 2 as the last argument, the
    // pixels per descriptor unit. If the sizes already agree, the atlas is used as it is.
    if (scaleW > 0 && scaleH > 0 && (scaleW != atlas->width() || scaleH != atlas->height()))
        page = std::make_shared<Texture>(atlas->data(), atlas->pixelRegion(), atlas->pixelWidth() / scaleW);
    if (!d.hasChars) throw std::runtime_error("Bitmap font " + where + " has no chars");
    for (const Record& c : d.chars) {
        BitmapFont::Glyph g;
        const double w = c.get(WIDTH, where), h = c.get(HEIGHT, where);
        // A glyph without area, as a space may be, gets no texture but still carries its xAdvance.
        if (w > 0 && h > 0)
            g.texture = Texture::fromTexture(page, Rect{c.get(X, where), c.get(Y, where), w, h});
        g.width = w;
        g.height = h;
        g.xOffset = c.get(X_OFFSET, where);
        g.yOffset = c.get(Y_OFFSET, where);
        g.xAdvance = c.get(X_ADVANCE, where);
        font->addGlyph(static_cast<char32_t>(c.get(ID, where)), std::move(g));
    }
    for (const Record& e : d.kernings)
        font->addKerning(static_cast<char32_t>(e.get(FIRST, where)),
                         static_cast<char32_t>(e.get(SECOND, where)), e.get(AMOUNT, where));
    return font;
}

}  // namespace

std::map<std::string, std::shared_ptr<BitmapFont>>& BitmapFont::registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

std::map<std::string, std::function<std::shared_ptr<BitmapFont>()>>& BitmapFont::unread() {
    static std::map<std::string, std::function<std::shared_ptr<BitmapFont>()>> fonts;
    return fonts;
}

// A name is in at most one of the two maps, so each overload takes it out of the other.
// generation_ goes up with a registration or removal, but not when get reads a waiting font, as
// the name still means the same one.
void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    if (!font) throw std::invalid_argument("Cannot register a null font as " + name);
    unread().erase(name);
    registry()[name] = std::move(font);
    ++generation_;
}

void BitmapFont::registerFont(const std::string& name, std::function<std::shared_ptr<BitmapFont>()> read) {
    if (!read) throw std::invalid_argument("Cannot register a font without a way to read it as " + name);
    registry().erase(name);
    unread()[name] = std::move(read);
    ++generation_;
}

void BitmapFont::unregisterFont(const std::string& name) {
    registry().erase(name);
    unread().erase(name);
    ++generation_;
}

// An unknown name gives null, while a known one whose reader returns nothing throws, so a caller
// can tell the two apart.
std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    auto& r = registry();
    if (auto it = r.find(name); it != r.end()) return it->second;
    auto pending = unread().find(name);
    if (pending == unread().end()) return nullptr;
    // Read once: a font that cannot be read stays registered, to fail again as loudly.
    auto font = pending->second();
    if (!font) throw std::runtime_error("The font " + name + " read as nothing");
    unread().erase(name);
    r[name] = font;
    return font;
}

std::map<std::string, std::function<std::shared_ptr<BitmapFont>()>>& BitmapFont::madeAhead() {
    static std::map<std::string, std::function<std::shared_ptr<BitmapFont>()>> fonts;
    return fonts;
}

void BitmapFont::offerMadeAhead(const std::string& jsonPath,
                                std::function<std::shared_ptr<BitmapFont>()> take) {
    madeAhead()[jsonPath] = std::move(take);
}

void BitmapFont::withdrawMadeAhead(const std::string& jsonPath) {
    madeAhead().erase(jsonPath);
}

namespace {

Descriptor readDescriptor(const std::string& jsonPath) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open the font descriptor " + jsonPath);
    // Read whole, then parsed: the parser reading the stream a character at a time takes several
    // times as long, which the browser's start feels.
    std::string text;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure; that and an empty file leave text empty, which the parser refuses
    // as not JSON.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    Descriptor d;
    DescriptorReader reader(d);
    if (!nlohmann::json::sax_parse(text, &reader))
        throw std::runtime_error("The font descriptor " + jsonPath + " is not JSON");
    return d;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& jsonPath, const std::string& pngPath) {
    if (auto ahead = madeAhead().find(jsonPath); ahead != madeAhead().end()) {
        // Moved out and erased before the call, so an offer is used at most once, even if take
        // throws. A null result falls through to reading the files.
        const auto take = std::move(ahead->second);
        madeAhead().erase(ahead);
        if (auto font = take()) return font;
    }
    const Descriptor d = readDescriptor(jsonPath);
    return build(d, Texture::fromFile(pngPath));
}

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& jsonPath, std::shared_ptr<Texture> atlas) {
    return build(readDescriptor(jsonPath), std::move(atlas));
}

std::shared_ptr<BitmapFont> BitmapFont::fromJson(const nlohmann::json& j, std::shared_ptr<Texture> atlas) {
    Descriptor d;
    d.isObject = j.is_object();
    if (d.isObject) {
        if (auto f = j.find("face"); f != j.end() && f->is_string()) d.face = f->get<std::string>();
        d.font = recordOf(j);
        for (int k = ID; k < KEYS; ++k) d.font.clear(k);
        if (auto c = j.find("chars"); c != j.end() && c->is_array()) {
            d.hasChars = true;
            for (const auto& e : *c) d.chars.push_back(recordOf(e));
        }
        if (auto k = j.find("kernings"); k != j.end() && k->is_array())
            for (const auto& e : *k) d.kernings.push_back(recordOf(e));
    }
    return build(d, std::move(atlas));
}

// A size of zero, below zero or NaN becomes 1, so size_ is positive whatever the descriptor says.
BitmapFont::BitmapFont(std::string face, double size, double lineHeight, double baseline)
    : face_(std::move(face)), size_(size > 0 ? size : 1), lineHeight_(lineHeight), baseline_(baseline) {}

// Keeps one page texture per distinct pixel data, covering all of it at scale 1, so glyphs cut
// from the same atlas share a page. Adding a code point again replaces its glyph.
void BitmapFont::addGlyph(char32_t codePoint, Glyph glyph) {
    if (glyph.texture) {
        const void* key = glyph.texture->data().get();
        if (!pages_.count(key)) {
            const auto& d = glyph.texture->data();
            pages_[key] =
                std::make_shared<Texture>(d, Rect{0, 0, double(d->width()), double(d->height())}, 1);
        }
    }
    glyphs_[codePoint] = std::move(glyph);
}

void BitmapFont::addKerning(char32_t first, char32_t second, double amount) {
    kernings_[pairKey(first, second)] = amount;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

// Returns a reference, so the case without a page needs a null pointer that outlives the call: the
// static none.
const std::shared_ptr<Texture>& BitmapFont::pageOf(const Glyph& glyph) const {
    static const std::shared_ptr<Texture> none;
    if (!glyph.texture) return none;
    auto it = pages_.find(glyph.texture->data().get());
    return it == pages_.end() ? none : it->second;
}

}  // namespace engine
