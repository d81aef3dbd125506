#pragma once

#include <string>
#include <vector>

#include "BitmapFontDescriptor.h"
#include "CodePointSet.h"
#include "RgbaImage.h"

namespace tallyhaven::fontbake {

// Checks a baked font the way its reader will meet it: consistent numbers, boxes inside the atlas and
// apart from each other, no ink outside the boxes, and the code points the game's texts need.
class DescriptorChecker {
  public:
    struct Report {
        std::vector<std::string> errors;
        std::vector<char32_t> missingRequired;  // an error as well
        std::vector<char32_t> missingWanted;    // only reported
        bool ok() const { return errors.empty() && missingRequired.empty(); }
    };

    static Report check(const BitmapFontDescriptor& font, const RgbaImage& atlas,
                        const CodePointSet& required, const CodePointSet& wanted);
};

}  // namespace tallyhaven::fontbake
