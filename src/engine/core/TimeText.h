#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Wall-clock times (Unix epoch ms) as people read and type them.
class TimeText {
  public:
    // "2026-01-01T13:05:09Z": UTC to the second, the same on every machine and free of spaces.
    static std::string utcSecond(double ms);
    // The reverse of utcSecond: the first millisecond of that second. A space may stand for the
    // 'T' and the 'Z' may be left out; anything else gives nothing.
    static std::optional<double> parseUtcSecond(std::string_view text);
    // "2026-01-01 13:05" in the device's time zone, for the screen.
    static std::string localMinute(double ms);
};

}  // namespace engine
