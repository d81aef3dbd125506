#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Wall-clock times (Unix epoch ms) as people read and type them.
class TimeText {
  public:
    // The latest time any of these is meant for: 9999-12-31 23:59:59.999 UTC. A date past it has
    // no four-digit year, and a clock held as a double in ms still moves by a frame up there.
    static constexpr double LATEST_MS = 253402300799999.0;

    // "2026-01-01T13:05:09Z": UTC to the second, the same on every machine and free of spaces.
    static std::string utcSecond(double ms);
    // The reverse of utcSecond: the first millisecond of that second. A space may stand for the
    // 'T' and the 'Z' may be left out; anything else gives nothing.
    static std::optional<double> parseUtcSecond(std::string_view text);
    // "2026-01-01 13:05" in the device's time zone, for the screen.
    static std::string localMinute(double ms);
};

}  // namespace engine
