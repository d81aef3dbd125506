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

}  // namespace engine
