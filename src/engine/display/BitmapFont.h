#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

namespace engine {

class Texture;

// A font baked into a picture: every glyph is a region of one atlas (white glyphs with alpha).
// Metrics are in pixels at the font's own `size`; text of another size scales by fontSize / size.
// Fonts are registered under a name that text fields refer to.
class BitmapFont {
  public:
    struct Glyph {
        std::shared_ptr<Texture> texture;  // its region of the atlas; null for an empty glyph
        double xOffset = 0, yOffset = 0, xAdvance = 0;
        double width = 0, height = 0;
    };

    // Reads the descriptor (JSON) and the atlas. Throws std::runtime_error when either cannot be
    // read or the descriptor lacks its fields.
    static std::shared_ptr<BitmapFont> load(const std::string& jsonPath, const std::string& pngPath);
    // The same with the atlas already in memory.
    static std::shared_ptr<BitmapFont> load(const std::string& jsonPath, std::shared_ptr<Texture> atlas);
    // A font made elsewhere (on a thread that read it while the window opened): load() of that
    // descriptor takes it from `take` once, and reads the files itself when `take` gives none.
    static void offerMadeAhead(const std::string& jsonPath,
                               std::function<std::shared_ptr<BitmapFont>()> take);
    static void withdrawMadeAhead(const std::string& jsonPath);
    // From a parsed descriptor and an atlas texture already in memory.
    static std::shared_ptr<BitmapFont> fromJson(const nlohmann::json& descriptor,
                                                std::shared_ptr<Texture> atlas);

    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    // Registers a font that is read only when it is first asked for: a start that draws no text
    // yet does not wait for it. What `read` throws comes out of that first get().
    static void registerFont(const std::string& name, std::function<std::shared_ptr<BitmapFont>()> read);
    static void unregisterFont(const std::string& name);
    // The font registered under that name (read now if it was not yet), or null.
    static std::shared_ptr<BitmapFont> get(const std::string& name);
    // Rises with every change of what is registered: a text laid out before may now measure
    // otherwise, with no change of its own.
    static std::uint64_t registryGeneration() { return generation_; }

    BitmapFont(std::string face, double size, double lineHeight, double baseline);

    const std::string& face() const { return face_; }
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return baseline_; }
    void addGlyph(char32_t codePoint, Glyph glyph);
    void addKerning(char32_t first, char32_t second, double amount);
    // The glyph of a code point, or null when the font has none.
    const Glyph* glyph(char32_t codePoint) const;
    double kerning(char32_t first, char32_t second) const;
    // The whole image a glyph's region lies in (what text is drawn from, in one batch per image).
    const std::shared_ptr<Texture>& pageOf(const Glyph& glyph) const;

  private:
    static inline std::uint64_t generation_ = 0;
    static std::map<std::string, std::shared_ptr<BitmapFont>>& registry();
    static std::map<std::string, std::function<std::shared_ptr<BitmapFont>()>>& unread();
    static std::map<std::string, std::function<std::shared_ptr<BitmapFont>()>>& madeAhead();
    std::string face_;
    double size_, lineHeight_, baseline_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, double> kernings_;
    std::map<const void*, std::shared_ptr<Texture>> pages_;
};

}  // namespace engine
