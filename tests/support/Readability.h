#pragma once
#include <string>

namespace engine {
class Stage;
}

namespace tallyhaven::testing {

// What a player holding the device reads and touches on the screen as it stands: the smallest
// text in sight (its type size on the screen) and the smallest touch area that a finger can
// reach (measured through the real hit testing, so an area that reaches beyond its picture
// counts whole), both in CSS px.
struct Readability {
    double minTextPx = 0;
    std::string smallestText;
    double minTouchPx = 0;
    std::string smallestTouch;

    // `cssPxPerUnit`: how many CSS px one unit of the stage is on the device.
    static Readability measure(engine::Stage& stage, double cssPxPerUnit);
};

}  // namespace tallyhaven::testing
