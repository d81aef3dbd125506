/*
 * Turns linear progress into eased progress with cubic curves. ease() settles both ends itself and
 * picks a curve for what lies between.
 */
#include "engine/animation/Transition.h"

namespace engine {

namespace {
constexpr double BACK = 1.70158;

double easeIn(double p) {
    return p * p * p;
}
double easeOut(double p) {
    const double q = p - 1;
    return q * q * q + 1;
}
// Dips below zero before it rises: at p = 0.5 it gives about -0.088.
double easeInBack(double p) {
    return p * p * ((BACK + 1) * p - BACK);
}
double easeOutBack(double p) {
    const double q = p - 1;
    return q * q * ((BACK + 1) * q + BACK) + 1;
}
// Runs the in curve over the first half and the out curve over the second, each at half height.
// With the cubic pair, 0.25 gives 0.125 / 2 = 0.0625 and 0.75 gives 0.875 / 2 + 0.5 = 0.9375.
double combined(double (*in)(double), double (*out)(double), double p) {
    return p < 0.5 ? in(p * 2) / 2 : out(p * 2 - 1) / 2 + 0.5;
}
}  // namespace

double ease(Transition transition, double p) {
    // The ends are exact, whatever rounding the curves carry.
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    switch (transition) {
        case Transition::LINEAR:
            return p;
        case Transition::EASE_IN:
            return easeIn(p);
        case Transition::EASE_OUT:
            return easeOut(p);
        case Transition::EASE_IN_OUT:
            return combined(easeIn, easeOut, p);
        case Transition::EASE_IN_BACK:
            return easeInBack(p);
        case Transition::EASE_OUT_BACK:
            return easeOutBack(p);
        case Transition::EASE_IN_OUT_BACK:
            return combined(easeInBack, easeOutBack, p);
    }
    return p;
}

}  // namespace engine
