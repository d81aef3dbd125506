#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/display/BitmapFont.h"
#include "engine/display/Texture.h"

namespace engine::testfont {

// A tiny monospaced font made on the spot: size 10, lines 12 high, every glyph a solid white
// block 6 wide and 8 high, 2 below the line top, advancing 6; "A" then "V" kerns by -2.
// Letters, digits, a few signs and "Пр" (to prove code points past ASCII).
inline std::shared_ptr<BitmapFont> make() {
    std::u32string chars = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?.,!-+$Пр";
    const int cellW = 8, cellH = 10, perRow = 16;
    const int rows = (static_cast<int>(chars.size()) + perRow - 1) / perRow;
    const int w = cellW * perRow, h = cellH * rows;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    nlohmann::json desc = {{"face", "Test"}, {"size", 10},  {"lineHeight", 12},
                           {"base", 10},     {"scaleW", w}, {"scaleH", h}};
    desc["chars"] = nlohmann::json::array();
    desc["chars"].push_back({{"id", 32},
                             {"x", 0},
                             {"y", 0},
                             {"width", 0},
                             {"height", 0},
                             {"xoffset", 0},
                             {"yoffset", 0},
                             {"xadvance", 6}});
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int cx = static_cast<int>(i % perRow) * cellW + 1,
                  cy = static_cast<int>(i / perRow) * cellH + 1;
        for (int y = cy; y < cy + 8; ++y)
            for (int x = cx; x < cx + 6; ++x)
                for (int k = 0; k < 4; ++k) px[(static_cast<std::size_t>(y) * w + x) * 4 + k] = 255;
        desc["chars"].push_back({{"id", static_cast<int>(chars[i])},
                                 {"x", cx},
                                 {"y", cy},
                                 {"width", 6},
                                 {"height", 8},
                                 {"xoffset", 0},
                                 {"yoffset", 2},
                                 {"xadvance", 6}});
    }
    desc["kernings"] = {{{"first", 65}, {"second", 86}, {"amount", -2}}};
    return BitmapFont::fromJson(desc, Texture::fromPixels(w, h, std::move(px)));
}

}  // namespace engine::testfont
