#include "engine/core/Random.h"

namespace engine {

double Random::next() {
    // 53 random bits make every double of [0, 1) on the 2^-53 grid equally likely, and never 1.
    return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

}  // namespace engine
