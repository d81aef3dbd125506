/*
 * Reads the system clock, which may jump when the time is set.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
