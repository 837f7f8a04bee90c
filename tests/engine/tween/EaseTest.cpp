/*
 * Checks the easing curves as plain functions from time to progress, and the conversion between
 * eases and their names. Two tests count through the enum from 0 to InOutBounce, so its values
 * must stay consecutive with that one last, or some eases would go untested. The others sample
 * single curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {
using engine::tween::Ease;
using engine::tween::Evaluate;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << engine::tween::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << engine::tween::EaseName(e);
        // Times outside 0 to 1 are clamped to the end values, not extrapolated.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << engine::tween::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << engine::tween::EaseName(e);
        // Near the ends each ease is close to its end values (no jump at the boundary; Circ is steepest).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.f, 0.02f) << engine::tween::EaseName(e);
        // For a circular curve the gap here is about sqrt(2 * 0.0001) = 0.014, just inside the
        // tolerance.
        EXPECT_NEAR(Evaluate(e, 1.f - 1e-4f), 1.f, 0.02f) << engine::tween::EaseName(e);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InExpo at 0.9
    // is 2^-1 = 0.5, and OutSine at a third is sin(30 degrees) = 0.5.
    for (auto c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                   Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                   Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutCubic, 0.5f, 0.875f},
                   Case{Ease::InOutCubic, 0.5f, 0.5f}, Case{Ease::InQuart, 0.5f, 0.0625f},
                   Case{Ease::InQuint, 0.5f, 0.03125f}, Case{Ease::OutQuint, 0.5f, 0.96875f},
                   Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::OutSine, 1.f / 3.f, 0.5f},
                   Case{Ease::InExpo, 0.9f, 0.5f}, Case{Ease::OutBounce, 1.f / 2.75f, 1.f},
                   Case{Ease::InOutBack, 0.5f, 0.5f}, Case{Ease::InOutElastic, 0.5f, 0.5f}}) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f)
            << engine::tween::EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    // These curves leave the 0 to 1 range on purpose, so Evaluate must clamp time but not its
    // result.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.f);
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease parsed;
        // Stops on failure, because parsed has no value until ParseEase succeeds.
        ASSERT_TRUE(engine::tween::ParseEase(engine::tween::EaseName(static_cast<Ease>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    Ease unused;
    // Begins with the valid name OutQuad, so the whole text has to match and not just its start.
    EXPECT_FALSE(engine::tween::ParseEase("OutQuadratic", unused));
}

}  // namespace
