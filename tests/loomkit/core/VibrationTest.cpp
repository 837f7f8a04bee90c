/*
 * Checks which haptic requests VibrationManager passes on to engine::Haptics and which it holds
 * back. Each request carries a throttle key and a minimum interval in game time, and a second
 * request on the same key within that interval is dropped. The saved vibration setting and the
 * configuration flag can silence requests altogether. The tests call the manager, then compare the
 * list of presets the platform layer recorded.
 */
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/VibrationManager.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::VibrationManager;

class Haptics : public loomkit_test::LoomkitFixture {
protected:
    void Boot() {
        BootHub();
        ASSERT_TRUE(hub());
        Step();
        vibration = hub()->vibrationManager();
        ASSERT_TRUE(vibration);
        // Requests made while the hub was starting must not show up in a test's first result.
        engine::Haptics::ClearRequests();
    }
    // Reading also empties the record, so each call returns just what was requested since the
    // previous one.
    std::vector<int> Played() {
        std::vector<int> out;
        for (auto& r : engine::Haptics::requests())
            out.push_back(r.preset);
        engine::Haptics::ClearRequests();
        return out;
    }

    VibrationManager* vibration = nullptr;
};

TEST_F(Haptics, EachThrottleKeyBuzzesOncePerInterval) {
    using V = VibrationManager;
    using Request = std::function<void(V&)>;
    struct Case {
        const char* name;
        Request first, second;
        std::vector<int> played;
    };
    const int light = 4, medium = 5, constant = engine::Haptics::kConstant;
    // Both requests of a case fall in the same frame, so only a different key or a zero interval
    // lets the second through. LightImpact without a key throttles under "LightImpact-", which a
    // custom vibration can name to share its interval. Custom vibrations without a key share one
    // as well.
    for (const auto& c : std::vector<Case>{
             {"two light", [](V& v) { v.LightImpact(); }, [](V& v) { v.LightImpact(); }, {light}},
             {"light and medium",
              [](V& v) { v.LightImpact(); },
              [](V& v) { v.MediumImpact(); },
              {light, medium}},
             {"keys a and b",
              [](V& v) { v.LightImpact(0.03f, "a"); },
              [](V& v) { v.LightImpact(0.03f, "b"); },
              {light, light}},
             {"custom on the light key",
              [](V& v) { v.LightImpact(); },
              [](V& v) { v.CustomVibration(0.5f, 100, 0.2f, 0.03f, "LightImpact-"); },
              {light}},
             {"two custom without key",
              [](V& v) { v.CustomVibration(0.5f, 100, 0.2f); },
              [](V& v) { v.CustomVibration(0.5f, 100, 0.2f); },
              {constant}},
             {"zero delta", [](V& v) { v.LightImpact(0); }, [](V& v) { v.LightImpact(0); }, {light, light}},
         }) {
        RecreateWorld();
        Boot();
        c.first(*vibration);
        c.second(*vibration);
        EXPECT_EQ(Played(), c.played) << c.name;
    }
}

TEST_F(Haptics, SmartImpactPicksByStrictThresholds) {
    Boot();
    struct Case {
        float impact;
        int preset;
    };
    // A value on a threshold belongs to the lower step: 0.66 gives 5 and 0.67 gives 6, 0.33 gives
    // 4 and 0.3301 gives 5. The interval of 0 lets all five cases run in one frame.
    for (auto c : {Case{0.67f, 6}, Case{0.66f, 5}, Case{0.3301f, 5}, Case{0.33f, 4}, Case{-1, 4}}) {
        vibration->SmartImpact(c.impact, 0);
        EXPECT_EQ(Played(), std::vector<int>{c.preset}) << c.impact;
    }
}

TEST_F(Haptics, SwitchedOffRequestsLeaveNoThrottleBehind) {
    Boot();
    hub()->dataManager()->SetVibration(false);
    vibration->HeavyImpact();
    EXPECT_TRUE(Played().empty());
    // No frame passes between the silenced request and this one, so the buzz shows that the first
    // left no start time on the key.
    hub()->dataManager()->SetVibration(true);
    vibration->HeavyImpact();
    EXPECT_EQ(Played(), std::vector<int>{6});

    hub()->mfConfig->Vibration = false;
    // The frames let the interval run out, which leaves the configuration flag as the reason for
    // the silence.
    Step(5);
    vibration->HeavyImpact();
    EXPECT_TRUE(Played().empty());
}

TEST_F(Haptics, AtTimeScaleZeroAKeyThatBuzzedStaysSilent) {
    Boot();
    engine::Time::SetTimeScale(0);
    vibration->Success();
    // 120 frames at scale 0 add no game time, so the interval can't end. Once the scale is 1
    // again, two frames are enough.
    Step(120);
    vibration->Success();
    EXPECT_EQ(Played(), std::vector<int>{1});
    engine::Time::SetTimeScale(1);
    Step(2);
    vibration->Success();
    EXPECT_EQ(Played(), std::vector<int>{1});
}

}  // namespace
