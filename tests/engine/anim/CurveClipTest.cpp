/*
 * Checks how curves are evaluated and how curves and clips are read from JSON. The expected values
 * come from the cubic Hermite formula worked out by hand. The reading tests feed good and bad
 * entries together and then compare what was kept with what was logged, as a bad entry is skipped
 * while an input with nothing usable is refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "tests/support/WorldFixture.h"

namespace {
using engine::AnimationCurve;
using engine::Keyframe;
using nlohmann::json;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutside) {
    struct Case {
        AnimationCurve curve;
        float t, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Three flat keys with uneven spacing. At t = 2, halfway between the keys at 1 and 3, the
    // value is halfway from 1 to 0, which shows that the right segment is picked and scaled by its
    // own length.
    AnimationCurve bend({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{3, 0, 0, 0}});
    // Linear climbs 2 per unit, so 0.5 gives 1, and outside the keys the end values 0 and 4 hold.
    // EaseInOut at 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. An infinite tangent makes a
    // step: the value stays 1 until the next key and is 5 exactly there. A curve without keys
    // gives 0.
    for (const auto& c :
         {Case{AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1}, Case{AnimationCurve::Linear(0, 0, 2, 4), -1, 0},
          Case{AnimationCurve::Linear(0, 0, 2, 4), 5, 4},
          Case{AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
          Case{AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f}, Case{bend, 2, 0.5f},
          Case{AnimationCurve({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}}), 0.9f, 1},
          Case{AnimationCurve({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}}), 1, 5},
          Case{AnimationCurve(), 0.5f, 0}, Case{AnimationCurve::Constant(0, 1, 7), 0.3f, 7}}) {
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << "t " << c.t;
    }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 2);
    // The result is the index the key ended up at: 1, between the keys at 0 and 2.
    EXPECT_EQ(c.AddKey(Keyframe{1, 5, 0, 0}), 1);
    EXPECT_EQ(c.length(), 3u);
    EXPECT_EQ(c.Evaluate(1), 5.f);
}

// Reading reports bad data in the log, so these tests need the fixture that captures it.
class CurveData : public testing_support::WorldFixture {};

TEST_F(CurveData, ReadsKeysInEveryFormAndSkipsBadOnes) {
    AnimationCurve c;
    // A key may be an object, a pair of time and value, or four numbers that add the tangents. The
    // times come as 1, 0, 2 and are sorted. "x" is no time and the last key has no value, so three
    // of five remain.
    ASSERT_TRUE(engine::anim::CurveFromJson(
        json::parse(R"({"keys": [[1, 2], {"time": 0, "value": 0}, [2, 0, 5, 5], ["x", 1], {"time": 3}]})"), c,
        "coinCurve"));
    ASSERT_EQ(c.length(), 3u);
    EXPECT_EQ(c.keys()[0].time, 0.f);
    EXPECT_NEAR(c.Evaluate(0.5f), 1, 1e-5f);  // linear tangents by default
    EXPECT_EQ(c.keys()[2].inTangent, 5.f);
    EXPECT_EQ(log().Count("coinCurve: curve key"), 2);

    // Without a usable key the read fails, so callers have to check the result before they use the
    // curve.
    EXPECT_FALSE(engine::anim::CurveFromJson(json::parse(R"({"keys": []})"), c, "empty"));
    EXPECT_FALSE(engine::anim::CurveFromJson(json::parse(R"("curve")"), c, "text"));
    EXPECT_TRUE(log().Contains("empty: the curve has no usable key"));
    EXPECT_TRUE(log().Contains("text: a curve is an object with \"keys\" or an array of keys"));
}

TEST_F(CurveData, TangentModes) {
    AnimationCurve smooth, flat;
    ASSERT_TRUE(engine::anim::CurveFromJson(
        json::parse(R"({"tangents": "smooth", "keys": [[0, 0], [1, 1], [2, 0]]})"), smooth, "s"));
    ASSERT_TRUE(engine::anim::CurveFromJson(json::parse(R"({"tangents": "flat", "keys": [[0, 0], [1, 1]]})"),
                                            flat, "f"));
    // A smooth tangent is the slope between the neighbouring keys: (0 - 0) / (2 - 0) = 0.
    EXPECT_EQ(smooth.keys()[1].inTangent, 0.f);  // neighbours at equal height
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-5f);
}

TEST_F(CurveData, ClipReadsCurvesAndEventsInTimeOrder) {
    // The third curve has an unknown property and the third event a negative time. Each is dropped
    // and logged with its index in the input, counted from 0, which leaves two curves and three
    // events.
    auto clip = engine::anim::ClipFromJson(json::parse(R"({
        "name": "Hatch", "loop": false,
        "curves": [
            {"path": "Shell", "property": "localRotation", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 20]}, {"time": 2, "value": [0, 0, 0]}]},
            {"path": "Shell/Top", "property": "localScale", "tangents": "smooth",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [2, 2, 2]}]},
            {"path": "X", "property": "colour", "keys": []}
        ],
        "events": [{"time": 2.0, "function": "Explode"}, {"time": 0.5, "function": "Wobble"},
                   {"time": -1, "function": "Bad"}, {"time": 3, "function": "Late"}]
    })"),
                                           "Egg/Hatch.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Hatch");
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].property, engine::ClipProperty::LocalRotation);
    EXPECT_NEAR(clip->curves[0].Evaluate(0.5f).z, 10, 1e-4f);
    EXPECT_NEAR(clip->curves[0].Evaluate(1.5f).z, 10, 1e-4f);
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].function, "Wobble");
    EXPECT_EQ(clip->events[1].function, "Explode");
    // The last key is at 2 s and the event Late at 3 s, so the event sets the length.
    EXPECT_FLOAT_EQ(clip->duration, 3.f);  // no duration given: the last key or event
    EXPECT_TRUE(log().Contains("curve 2"));
    EXPECT_TRUE(log().Contains("event 2"));

    EXPECT_FALSE(engine::anim::ClipFromText("{ not json", "broken.json"));
    EXPECT_TRUE(log().Contains("broken.json: animation clip is not valid JSON"));
    // An event after a stated duration does not lengthen the clip. The clip still loads, with a
    // warning.
    auto late = engine::anim::ClipFromJson(
        json::parse(R"({"duration": 1, "events": [{"time": 2, "function": "F"}]})"), "late");
    ASSERT_TRUE(late);
    EXPECT_TRUE(log().Contains("never fires"));
}

}  // namespace
