/*
 * Converts between calendar dates and millisecond counts on the local clock, and lets a set time
 * stand in for the system clock. Now reads the set time if there is one, and Ticks follows it;
 * Set, Advance and Clear share it through fixedMs. Constructing a World clears it.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/World.h"

namespace engine {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's civil-date algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so a leap day falls at the year's end: 1970-01-01 is day 306
    // of year 1969, and the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime CivilFromMilliseconds(int64_t ms) {
    // Rounds down, not toward zero, so rest is never negative: -1 ms gives day -1 and rest
    // 86399999, which is 23:59:59.999 on 1969-12-31.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 10 and 11 counted from March are January and February, which belong to the next
    // calendar year.
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

int64_t MillisecondsOf(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400000 + int64_t{t.hour} * 3600000 +
           int64_t{t.minute} * 60000 + int64_t{t.second} * 1000 + t.millisecond;
}

// Milliseconds of the local clock since 1970-01-01 00:00 local, or of the time a test set.
std::optional<int64_t>& fixedMs() {
    static std::optional<int64_t> ms;
    return ms;
}

// Registers the hook during static initialization; the comma expression gives the constant its
// value.
const bool kResets [[maybe_unused]] = (World::AddResetHook([] { WallClock::Clear(); }), true);

}  // namespace

LocalDateTime WallClock::Now() {
    if (fixedMs()) return CivilFromMilliseconds(*fixedMs());
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // tm_sec can be 60 in a leap second; this keeps the field within 0..59.
    t.second = std::min(local.tm_sec, 59);
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

int64_t WallClock::TicksOf(const LocalDateTime& t) {
    // 0001-01-01 is 719162 days before 1970-01-01.
    return (MillisecondsOf(t) + int64_t{719162} * 86400000) * 10000;
}

int64_t WallClock::Ticks() {
    return TicksOf(Now());
}

void WallClock::Set(const LocalDateTime& t) {
    fixedMs() = MillisecondsOf(t);
}

// Does nothing while the real clock is in use.
void WallClock::Advance(int64_t milliseconds) {
    if (fixedMs()) *fixedMs() += milliseconds;
}

void WallClock::Clear() {
    fixedMs().reset();
}

std::optional<LocalDateTime> WallClock::fixed() {
    if (!fixedMs()) return std::nullopt;
    return CivilFromMilliseconds(*fixedMs());
}

}  // namespace engine
