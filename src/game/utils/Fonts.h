#pragma once

namespace tallyhaven {

// The names under which the root scene registers the two bitmap fonts: the body font of the texts
// and the display font of titles and big figures. A leaf of its own, so that a view names a font
// without reaching up to the scene that registers it.
struct Fonts {
    static constexpr const char* BODY = "pt_sansBM";
    static constexpr const char* DISPLAY = "bangersBM";
};

}  // namespace tallyhaven
