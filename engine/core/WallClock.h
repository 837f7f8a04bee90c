#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// A date and time on the local clock.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// The device's local wall clock, for what depends on the date (offers seeded from it, daily resets). Tests
// set it; a new world clears what they set.
class WallClock {
public:
    static LocalDateTime Now();
    // Ticks of 100 ns since 0001-01-01 00:00 on the local clock, for seeds taken from the date and time.
    static int64_t Ticks();
    static int64_t TicksOf(const LocalDateTime& t);

    // From now on Now() reads `t`, until Advance, another Set or Clear.
    static void Set(const LocalDateTime& t);
    static void Advance(int64_t milliseconds);
    static void Clear();
    static std::optional<LocalDateTime> fixed();
};

}  // namespace engine
