/*
 * Draws numbers through engine::Random from two sources, a seeded generator and a scripted queue
 * of values. Seeding sets state that later Range calls share, so tests that compare sequences have
 * to repeat the same draws in the same order. The scripted source reports misuse through a failure
 * callback or as a test failure. The remaining tests pin down the ends of a range, including
 * reversed and empty ones.
 */
#include <gtest/gtest-spi.h>

#include <limits>

#include "engine/core/Random.h"
#include "tests/support/WorldFixture.h"

namespace {

using RandomTests = testing_support::WorldFixture;

TEST_F(RandomTests, RangesAndSeedRepeat) {
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = engine::Random::Range(0, 3);
        // The integer range leaves out its upper end, so 0 to 3 gives 0, 1 or 2, while the float
        // range below may return its upper end.
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        first.push_back(v);
        float f = engine::Random::Range(2.f, 4.f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 4.f);
    }
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(engine::Random::Range(0, 3), first[i]);
        // The result is unused, but the draw has to be made: the first loop took a float between
        // integers, and skipping it here would shift the integers that follow.
        engine::Random::Range(2.f, 4.f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

TEST_F(RandomTests, ScriptedSourceHandsOutQueueAndFailsWhenDryOrLeftUnread) {
    // Declared before the source, because the callback writes here even while the source is being
    // destroyed.
    std::vector<std::string> failures;
    auto s = std::make_unique<engine::ScriptedRandom>();
    s->onFailure = [&](const std::string& m) { failures.push_back(m); };
    s->Push(2).Push(0.25);
    EXPECT_EQ(s->RangeInt(0, 4), 2);
    EXPECT_FLOAT_EQ(s->RangeFloat(0, 1), 0.25f);
    // Both pushed values are used up by now, so this draw finds the queue empty.
    s->RangeInt(0, 4);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("ran dry"), std::string::npos);
    s->Push(1);
    // Destroying the source with the 1 still queued is what triggers the second failure.
    s.reset();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[1].find("left unread"), std::string::npos);
}

TEST_F(RandomTests, ScriptedValueOutsideTheRangeFails) {
    auto& s = ScriptRandom();
    s.Push(7);
    EXPECT_NONFATAL_FAILURE(engine::Random::Range(0, 3), "outside");
}

TEST_F(RandomTests, FloatDrawsStayInsideTheRangeWhereTheProductRoundsPastItsEnd) {
    // Seed 3 draws the top 24-bit word after 1,414,715 draws; min + (max - min) * 1 rounds above max here.
    engine::Random::InitState(3);
    const float lo = -82.99f, hi = 65.92f;
    int outside = 0;
    for (int i = 0; i < 1500000; ++i) {
        float v = engine::Random::Range(lo, hi);
        // The comparison adds 1 for a value beyond either end, so the loop leads to a single check
        // instead of 1.5 million.
        outside += v < lo || v > hi;
    }
    EXPECT_EQ(outside, 0);
    for (auto [min, max] :
         {std::pair{lo, hi}, std::pair{hi, lo}, std::pair{0.1f, 0.7f}, std::pair{-3.3f, -1.1f}}) {
        for (float u : {0.f, 0.5f, 1.f}) {
            float v = engine::RangeAt(min, max, u);
            // Some pairs are given with the larger end first, so the bounds are sorted before
            // comparing; with u = 1 the result must still be exactly the second argument.
            EXPECT_GE(v, std::min(min, max)) << min << " " << max << " " << u;
            EXPECT_LE(v, std::max(min, max)) << min << " " << max << " " << u;
        }
    }
    EXPECT_EQ(engine::RangeAt(lo, hi, 1.f), hi);
    EXPECT_EQ(engine::RangeAt(hi, lo, 1.f), lo);
}

TEST_F(RandomTests, ASeedDrawsTheSameIntegersOnEveryToolchain) {
    // Worked out apart from the engine from the generator's published recurrence.
    engine::Random::InitState(20270101);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(engine::Random::Range(0, 100));
    draws.push_back(engine::Random::Range(-5, 5));
    // The width of this range is 4294967295, which a signed 32-bit int cannot hold.
    draws.push_back(engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    EXPECT_EQ(draws, (std::vector<int>{1, 3, 72, 63, 22, 46, 11, 73, 2, 1270809695}));
}

TEST_F(RandomTests, AnEmptyRangeDrawsNothingFromEitherSource) {
    engine::Random::InitState(11);
    int first = engine::Random::Range(0, 1000);
    int second = engine::Random::Range(0, 1000);
    engine::Random::InitState(11);
    EXPECT_EQ(engine::Random::Range(0, 1000), first);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(7, 2), 7);
    // Had either empty range taken a draw, this would be the third or fourth number of the
    // sequence instead of the second.
    EXPECT_EQ(engine::Random::Range(0, 1000), second) << "the empty ranges took no draw";

    auto& s = ScriptRandom();
    s.Push(3);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(9, 1), 9);
    EXPECT_EQ(engine::Random::Range(0, 4), 3) << "the scripted value waits for the first real draw";
    EXPECT_EQ(s.remaining(), 0u);
}

}  // namespace
