#include "engine/display/BitmapFont.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/display/Texture.h"

namespace engine {

namespace {

double number(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        throw std::runtime_error("Bitmap font " + where + ": \"" + key + "\" is missing or not a number");
    return it->get<double>();
}

std::uint64_t pairKey(char32_t a, char32_t b) {
    return (std::uint64_t(a) << 32) | std::uint64_t(b);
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

void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    if (!font) throw std::invalid_argument("Cannot register a null font as " + name);
    unread().erase(name);
    registry()[name] = std::move(font);
}

void BitmapFont::registerFont(const std::string& name, std::function<std::shared_ptr<BitmapFont>()> read) {
    if (!read) throw std::invalid_argument("Cannot register a font without a way to read it as " + name);
    registry().erase(name);
    unread()[name] = std::move(read);
}

void BitmapFont::unregisterFont(const std::string& name) {
    registry().erase(name);
    unread().erase(name);
}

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

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& jsonPath, const std::string& pngPath) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open the font descriptor " + jsonPath);
    // Read whole, then parsed: the parser reading the stream a character at a time takes several
    // times as long, which the browser's start feels.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("The font descriptor " + jsonPath + " is not JSON");
    return fromJson(j, Texture::fromFile(pngPath));
}

std::shared_ptr<BitmapFont> BitmapFont::fromJson(const nlohmann::json& j, std::shared_ptr<Texture> atlas) {
    if (!atlas) throw std::invalid_argument("A bitmap font needs its atlas");
    if (!j.is_object()) throw std::runtime_error("Bitmap font descriptor is not an object");
    const std::string face = j.value("face", std::string());
    const std::string where = "\"" + face + "\"";
    auto font = std::make_shared<BitmapFont>(face, number(j, "size", where), number(j, "lineHeight", where),
                                             number(j, "base", where));
    // Glyph rectangles are given on an atlas of scaleW x scaleH; a picture stored at another
    // resolution is addressed through that scale.
    const double scaleW = j.contains("scaleW") ? number(j, "scaleW", where) : atlas->width();
    const double scaleH = j.contains("scaleH") ? number(j, "scaleH", where) : atlas->height();
    auto page = atlas;
    if (scaleW > 0 && scaleH > 0 && (scaleW != atlas->width() || scaleH != atlas->height()))
        page = std::make_shared<Texture>(atlas->data(), atlas->pixelRegion(), atlas->pixelWidth() / scaleW);
    const auto chars = j.find("chars");
    if (chars == j.end() || !chars->is_array())
        throw std::runtime_error("Bitmap font " + where + " has no chars");
    for (const auto& c : *chars) {
        Glyph g;
        const double w = number(c, "width", where), h = number(c, "height", where);
        if (w > 0 && h > 0)
            g.texture = Texture::fromTexture(page, Rect{number(c, "x", where), number(c, "y", where), w, h});
        g.width = w;
        g.height = h;
        g.xOffset = number(c, "xoffset", where);
        g.yOffset = number(c, "yoffset", where);
        g.xAdvance = number(c, "xadvance", where);
        font->addGlyph(static_cast<char32_t>(number(c, "id", where)), std::move(g));
    }
    if (auto k = j.find("kernings"); k != j.end() && k->is_array())
        for (const auto& e : *k)
            font->addKerning(static_cast<char32_t>(number(e, "first", where)),
                             static_cast<char32_t>(number(e, "second", where)), number(e, "amount", where));
    return font;
}

BitmapFont::BitmapFont(std::string face, double size, double lineHeight, double baseline)
    : face_(std::move(face)), size_(size > 0 ? size : 1), lineHeight_(lineHeight), baseline_(baseline) {}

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

const std::shared_ptr<Texture>& BitmapFont::pageOf(const Glyph& glyph) const {
    static const std::shared_ptr<Texture> none;
    if (!glyph.texture) return none;
    auto it = pages_.find(glyph.texture->data().get());
    return it == pages_.end() ? none : it->second;
}

}  // namespace engine
