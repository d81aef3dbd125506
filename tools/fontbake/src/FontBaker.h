#pragma once

#include <string>
#include <vector>

#include "BitmapFontDescriptor.h"
#include "CodePointSet.h"
#include "FontSource.h"
#include "RgbaImage.h"

namespace tallyhaven::fontbake {

// Renders a set of code points from one or more font files into an atlas and its descriptor.
class FontBaker {
  public:
    struct Options {
        // Searched in order for each code point: a font split into subset files (latin, latin-ext, ...)
        // bakes as one. Line metrics come from the first file.
        std::vector<std::string> fontFiles;
        int size = 64;
        std::string face;  // empty: the first file's family name
        CodePointSet chars;
        int padding = 2;  // transparent pixels between boxes and along the atlas edges
        int maxSide = 4096;
        FontSource::KerningTable kerning = FontSource::KerningTable::Automatic;
    };

    struct Result {
        BitmapFontDescriptor descriptor;
        RgbaImage atlas;
        std::vector<char32_t> missing;   // requested, found in no file
        std::vector<std::string> notes;  // one line per file: glyphs taken, kerning origin
    };

    // Throws std::runtime_error when a file cannot be read or the glyphs do not fit.
    static Result bake(const Options& options);
};

}  // namespace tallyhaven::fontbake
