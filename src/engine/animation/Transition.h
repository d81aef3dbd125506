#pragma once

namespace engine {

// Timing curves of the tweener: progress in [0, 1] -> eased progress (the back curves overshoot).
enum class Transition {
    LINEAR,
    EASE_IN,
    EASE_OUT,
    EASE_IN_OUT,
    EASE_IN_BACK,
    EASE_OUT_BACK,
    EASE_IN_OUT_BACK
};

double ease(Transition transition, double progress);

}  // namespace engine
