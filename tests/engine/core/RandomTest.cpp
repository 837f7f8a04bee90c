#include <gtest/gtest-spi.h>

#include "engine/core/Random.h"
#include "tests/support/WorldFixture.h"

namespace {

using RandomTests = testing_support::WorldFixture;

TEST_F(RandomTests, RangesAndSeedRepeat) {
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = engine::Random::Range(0, 3);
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
        engine::Random::Range(2.f, 4.f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

TEST_F(RandomTests, ScriptedSourceHandsOutQueueAndFailsWhenDryOrLeftUnread) {
    std::vector<std::string> failures;
    auto s = std::make_unique<engine::ScriptedRandom>();
    s->onFailure = [&](const std::string& m) { failures.push_back(m); };
    s->Push(2).Push(0.25);
    EXPECT_EQ(s->RangeInt(0, 4), 2);
    EXPECT_FLOAT_EQ(s->RangeFloat(0, 1), 0.25f);
    s->RangeInt(0, 4);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("ran dry"), std::string::npos);
    s->Push(1);
    s.reset();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[1].find("left unread"), std::string::npos);
}

TEST_F(RandomTests, ScriptedValueOutsideTheRangeFails) {
    auto& s = ScriptRandom();
    s.Push(7);
    EXPECT_NONFATAL_FAILURE(engine::Random::Range(0, 3), "outside");
}

}  // namespace
