#pragma once
#include <vector>

namespace engine {

// A finger or the mouse, in output pixels, before it is mapped to a stage.
struct PointerInput {
    enum class Phase { Began, Moved, Ended };
    int id = 0;
    Phase phase = Phase::Began;
    double x = 0;
    double y = 0;
};

// A turn of the mouse wheel or a touchpad's two-finger scroll over output pixel (x, y): `lines`
// positive when the content should move up (the list scrolls on towards its end).
struct WheelInput {
    double x = 0;
    double y = 0;
    double lines = 0;
};

}  // namespace engine
