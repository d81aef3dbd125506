/*
 * Turns epoch milliseconds into text through one strftime helper, and reads the UTC form back with
 * checks on its shape, digits and calendar, so that text which parses names a real second.
 */
#include "engine/core/TimeText.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
std::string format(double ms, const char* pattern, bool utc) {
    // floor, not truncation, keeps times before 1970 in the right second: -500 ms gives -1, which
    // is 23:59:59 of the day before.
    const auto t = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, pattern, &tm);
    return buf;
}

// Reads exactly n ASCII digits from at; a sign, a space or running past the end fails. "2026"
// builds up as 2, 20, 202, 2026.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

std::string TimeText::utcSecond(double ms) {
    return format(ms, "%Y-%m-%dT%H:%M:%SZ", true);
}

std::optional<double> TimeText::parseUtcSecond(std::string_view s) {
    if (!s.empty() && s.back() == 'Z') s.remove_suffix(1);
    // YYYY-MM-DDTHH:MM:SS
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!digits(s, 0, 4, year) || !digits(s, 5, 2, month) || !digits(s, 8, 2, day) ||
        !digits(s, 11, 2, hour) || !digits(s, 14, 2, minute) || !digits(s, 17, 2, second))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    const std::time_t t = timegm(&tm);
    // timegm normalises 31 February and the like; a date that moved was not a date.
    std::tm back{};
    gmtime_r(&t, &back);
    // 2026-02-31 comes back as 3 March, and a second of 60 as the next minute, so both are
    // refused.
    if (back.tm_year != year - 1900 || back.tm_mon != month - 1 || back.tm_mday != day ||
        back.tm_hour != hour || back.tm_min != minute || back.tm_sec != second)
        return std::nullopt;
    return static_cast<double>(t) * 1000;
}

std::string TimeText::localMinute(double ms) {
    return format(ms, "%Y-%m-%d %H:%M", false);
}

}  // namespace engine
