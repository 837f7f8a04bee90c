/*
 * Sets, advances and reads a wall clock that can be fixed to a chosen local time, and checks its
 * conversion to ticks. The set time is shared static state that lasts until the world is
 * recreated; with none set, the device clock is read.
 */
#include "engine/core/WallClock.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::LocalDateTime;
using engine::WallClock;

using WallClockTests = testing_support::WorldFixture;

TEST_F(WallClockTests, ASetClockReadsBackAdvancesAcrossDatesAndGivesDateTicks) {
    WallClock::Set({2027, 1, 1, 13, 42, 11, 500});
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2027, 1, 1, 13, 42, 11, 500}));
    // 100 ns ticks since 0001-01-01, as seeds taken from the date expect.
    EXPECT_EQ(WallClock::Ticks(), 639344077315000000);
    EXPECT_EQ(WallClock::TicksOf({1, 1, 1, 0, 0, 0, 0}), 0);

    struct Case {
        LocalDateTime from;
        int64_t ms;
        LocalDateTime to;
    };
    // The cases cross a leap day, the same date in a common year, a year end, and, going
    // backwards, 29 February 2000, which exists because 2000 divides by 400.
    const Case cases[] = {
        {{2024, 2, 28, 23, 59, 59, 999}, 1, {2024, 2, 29, 0, 0, 0, 0}},
        {{2023, 2, 28, 23, 59, 59, 999}, 1, {2023, 3, 1, 0, 0, 0, 0}},
        {{2026, 12, 31, 23, 0, 0, 0}, 3600000, {2027, 1, 1, 0, 0, 0, 0}},
        {{2000, 3, 1, 0, 0, 0, 0}, -1, {2000, 2, 29, 23, 59, 59, 999}},
    };
    for (const Case& c : cases) {
        WallClock::Set(c.from);
        WallClock::Advance(c.ms);
        EXPECT_EQ(WallClock::Now(), c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    }
}

TEST_F(WallClockTests, UnsetItReadsTheDeviceClockAndANewWorldForgetsASetTime) {
    LocalDateTime now = WallClock::Now();
    // This relies on the device's own date being 2024 or later.
    EXPECT_GE(now.year, 2024);
    EXPECT_FALSE(WallClock::fixed());
    WallClock::Set({2030, 6, 15, 8, 0, 0, 0});
    RecreateWorld();
    EXPECT_FALSE(WallClock::fixed());
    EXPECT_GE(WallClock::Now().year, 2024);
}

}  // namespace
