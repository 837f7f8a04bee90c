/*
 * Checks how a gradient turns a time into a colour in its two modes, and that it survives a trip
 * through JSON. Colour and alpha have separate keys, each evaluated on its own and then joined
 * into one result. The evaluation test needs no world; the content test uses the fixture for its
 * log.
 */
#include <gtest/gtest.h>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/math/Gradient.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::GradientMode;

// Compares within 1e-5, as blending rounds; the label tells which case failed.
void ExpectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

TEST(GradientTest, BlendsBetweenKeysHoldsBeyondThemAndStepsWhenFixed) {
    // Keys out of order on purpose: they are sorted by time.
    Gradient g({{Color(0, 0, 1), 1.f}, {Color(1, 0, 0), 0.25f}, {Color(0, 1, 0), 0.5f}},
               {{1.f, 0.f}, {0.f, 1.f}});
    struct Case {
        float t;
        Color blend, fixed;
    };
    // At 0.375, halfway from red at 0.25 to green at 0.5, Blend gives (0.5, 0.5, 0) with alpha 1 -
    // 0.375 = 0.625. Fixed takes the first key at or after the time: green, and the alpha 0 of the
    // key at 1. A time exactly on a key gets that key, as 0.25 still gives red.
    const Case cases[] = {
        {-1.f, Color(1, 0, 0, 1), Color(1, 0, 0, 1)},
        {0.f, Color(1, 0, 0, 1), Color(1, 0, 0, 1)},
        {0.25f, Color(1, 0, 0, 0.75f), Color(1, 0, 0, 0.f)},
        {0.375f, Color(0.5f, 0.5f, 0, 0.625f), Color(0, 1, 0, 0)},
        {0.75f, Color(0, 0.5f, 0.5f, 0.25f), Color(0, 0, 1, 0)},
        {1.f, Color(0, 0, 1, 0), Color(0, 0, 1, 0)},
        {2.f, Color(0, 0, 1, 0), Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        // One gradient serves both modes, so switching must leave its keys untouched.
        g.SetMode(GradientMode::Blend);
        ExpectColor(g.Evaluate(c.t), c.blend, "blend at " + std::to_string(c.t));
        g.SetMode(GradientMode::Fixed);
        ExpectColor(g.Evaluate(c.t), c.fixed, "fixed at " + std::to_string(c.t));
    }
    // Without keys the result is opaque white.
    ExpectColor(Gradient().Evaluate(0.5f), Color(1, 1, 1, 1), "no keys");
}

using GradientContent = testing_support::WorldFixture;

TEST_F(GradientContent, ContentHoldsAGradientAndReadsItBack) {
    auto json = engine::Json::parse(
        R"({"colorKeys": [{"color": "#FF0000FF", "time": 0}, {"color": "#0000FFFF", "time": 1}],
                                       "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Fixed"})");
    Gradient g;
    ASSERT_TRUE(engine::reflect::FromJson(json, g, "gradient")) << log().Dump();
    EXPECT_EQ(g.mode(), GradientMode::Fixed);
    ASSERT_EQ(g.colorKeys().size(), 2u);
    // Fixed mode at 0.5 takes the next colour key, blue at 1, while the single alpha key holds its
    // 0.5 at all times.
    ExpectColor(g.Evaluate(0.5f), Color(0, 0, 1, 0.5f), "read");
    Gradient back;
    ASSERT_TRUE(engine::reflect::FromJson(engine::reflect::ToJson(g), back, "gradient"));
    EXPECT_TRUE(back == g);
}

}  // namespace
