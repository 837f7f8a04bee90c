/*
 * Checks the clock, the voices and the gain of audio sources without a sound device, which the
 * first test confirms. A tick is 1/64 s, a fraction that floating point holds exactly, so the
 * tests can name the very frame on which a sound ends. The usual pattern is to tick to one frame
 * before the expected end, see the source still playing, then tick once more. Gain is worked out
 * from volume, mute and distance and can be read without listening to anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace audio_test;
using engine::AudioRolloffMode;

namespace {

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, PlaysForClipLengthOverPitchThenStops) {
    struct Case {
        double length;
        float pitch;
        int frames;  // frames of 1/64 s until it ends
    };
    // The frames are length / pitch * 64: 1 s at pitch 2 takes 32, and 0.5 s at pitch 0.5 takes
    // 64.
    for (auto c : {Case{1.0, 1.f, 64}, Case{1.0, 2.f, 32}, Case{0.5, 0.5f, 64}, Case{0.25, 1.f, 16}}) {
        auto* s = NewSource(Tone(c.length));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Tick(c.frames - 1);
        EXPECT_TRUE(s->isPlaying()) << c.length << " at pitch " << c.pitch;
        // The time is a position in the clip, not time passed: after 31 frames at pitch 2 it is 31
        // / 64 * 2 = 0.96875 s.
        EXPECT_DOUBLE_EQ(s->time(), (c.frames - 1) * kTick * c.pitch);
        Tick();
        EXPECT_FALSE(s->isPlaying()) << c.length << " at pitch " << c.pitch;
        // A source that reaches its end goes back to 0 and gives up its voice.
        EXPECT_EQ(s->time(), 0.f);
        EXPECT_EQ(s->voiceCount(), 0);
    }
    EXPECT_TRUE(engine::AudioSystem::Of(world()).silent());
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(AudioSourceTest, RunsOnUnscaledTime) {
    auto* s = NewSource(Tone(1.0));
    s->Play();
    // Game time stands still from here on, yet the sound plays on and ends after its usual 64
    // ticks.
    engine::Time::SetTimeScale(0.f);
    Tick(32);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    Tick(32);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWraps) {
    auto* s = NewSource(Tone(1.0), true);
    s->Play();
    // 336 ticks are 5.25 s, so five passes are over and the sixth is at 0.25 s.
    Tick(64 * 5 + 16);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    // Turning the loop off lets the current pass finish.
    s->SetLoop(false);
    // 48 ticks are left of this pass; 47 of them must still find the source playing.
    Tick(47);
    EXPECT_TRUE(s->isPlaying());
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeUntilUnPause) {
    auto* s = NewSource(Tone(1.0));
    s->Play();
    Tick(16);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Far longer than the clip, so a clock that ran on during the pause would have ended it.
    Tick(200);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Tick(47);
    EXPECT_TRUE(s->isPlaying());
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndSetTimeSeeks) {
    auto* s = NewSource(Tone(1.0));
    s->Play();
    Tick(32);
    // Play on a playing source starts the clip over and does not add a second voice for it.
    s->Play();
    EXPECT_EQ(s->time(), 0.f);
    // A seek while playing: from 0.75 s the remaining 0.25 s takes 16 ticks.
    s->SetTime(0.75f);
    Tick(15);
    EXPECT_TRUE(s->isPlaying());
    Tick();
    EXPECT_FALSE(s->isPlaying());
    // A time set while stopped is where the next play starts.
    s->SetTime(0.5f);
    s->Play();
    Tick(31);
    EXPECT_TRUE(s->isPlaying());
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    auto* s = NewSource(Tone(1.0));
    auto shot = Tone(0.5);
    s->PlayOneShot(shot);
    Tick(16);
    s->PlayOneShot(shot, 0.5f);
    s->PlayOneShot(shot);
    EXPECT_EQ(s->voiceCount(), 3);
    // One-shots alone make the source count as playing, although its clip was never started.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f) << "one-shots do not move the clip's time";
    Tick(16);
    EXPECT_EQ(s->voiceCount(), 2) << "the first ends after its own 0.5 s";
    s->Play();
    EXPECT_EQ(s->voiceCount(), 3) << "playing the clip leaves one-shots sounding";
    Tick(16);
    // The second and third shots began at tick 16 and end at tick 48. The clip, started at tick
    // 32, is the one voice left.
    EXPECT_EQ(s->voiceCount(), 1);
    s->PlayOneShot(shot);
    // Stop ends the clip and the one-shots together, unlike Play, which leaves the one-shots
    // alone.
    s->Stop();
    EXPECT_EQ(s->voiceCount(), 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotWithoutClipIsLogged) {
    auto* s = NewSource();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log().Contains("PlayOneShot was called without a clip")) << log().Dump();
}

TEST_F(AudioSourceTest, MuteSilencesButTimeGoesOn) {
    auto* s = NewSource(Tone(1.0));
    s->SetVolume(0.8f);
    s->SetMute(true);
    s->Play();
    Tick(32);
    // Mute sets the gain to 0 but leaves the volume at 0.8, so lifting it restores the gain at
    // once, without a tick.
    EXPECT_EQ(s->currentGain(), 0.f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(s->currentGain(), 0.8f);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    auto* s = NewSource(Tone(1.0));
    s->Play();
    // Deactivating the object stops the sound. The Play after it is refused with a log line and is
    // not kept for later.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log().Contains("Cannot play the disabled audio source on \"Speaker\"")) << log().Dump();
    // Play on awake starts the clip whenever the source is enabled again.
    s->SetPlayOnAwake(true);
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ApplicationPauseHoldsClocks) {
    auto* s = NewSource(Tone(1.0));
    s->Play();
    Tick(16);
    // Unlike a time scale of 0, pausing the world does stop the clip's clock. The 100 ticks leave
    // it at 0.25 s, and it goes on from there.
    world().SetPaused(true);
    Tick(100);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    world().SetPaused(false);
    Tick(16);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
}

TEST_F(AudioSourceTest, BadValuesAreRejectedOrClamped) {
    auto* s = NewSource(Tone(1.0));
    // The NaN must be turned away, while the 3 after it is limited to 1, the highest volume.
    s->SetVolume(std::nanf(""));
    s->SetVolume(3.f);
    EXPECT_EQ(s->volume(), 1.f);
    // A negative pitch becomes 0, which holds the clip in place while the source still counts as
    // playing.
    s->SetPitch(-1.f);
    EXPECT_EQ(s->pitch(), 0.f);
    EXPECT_TRUE(log().Contains("Reverse playback is not supported")) << log().Dump();
    s->Play();
    Tick(10);
    EXPECT_EQ(s->time(), 0.f) << "pitch 0 holds the clip";
    EXPECT_TRUE(s->isPlaying());
    s->SetMaxDistance(5.f);
    // The minimum may not exceed the maximum, so setting it to 8 lifts the maximum from 5 to 8.
    s->SetMinDistance(8.f);
    EXPECT_EQ(s->maxDistance(), 8.f);
}

// Gains of a 3D source at distances from the listener, with the listener away from the origin and turned,
// so only the relative placement matters.
TEST_F(AudioSourceTest, RolloffGainTable) {
    auto* ear = engine::GameObject::Create("Ear");
    ear->AddComponent<engine::AudioListener>();
    ear->transform().SetPosition({10, 0, 0});
    ear->transform().SetEulerAngles({0, 90, 0});
    // The curve runs over distance divided by the maximum distance. At 2.5 of 10 it is read at
    // 0.25, halfway from 1 to 0.2, which gives 0.6.
    const engine::AudioRolloffCurve custom({{0.f, 1.f}, {0.5f, 0.2f}, {1.f, 0.f}});

    struct Case {
        AudioRolloffMode mode;
        float blend;
        float distance;
        float gain;
    };
    // Linear falls from 1 at the minimum to 0 at the maximum: at 5.5 that is (10 - 5.5) / (10 - 1)
    // = 0.5. A blend of 0.5 averages this with the full gain to 0.75, and a blend of 0 ignores
    // distance. Logarithmic is minimum / distance, so 4 gives 0.25; past the maximum it stays at
    // 0.1 and does not fade to 0.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 1, 0.5f, 1},       {AudioRolloffMode::Linear, 1, 1, 1},
        {AudioRolloffMode::Linear, 1, 5.5f, 0.5f},    {AudioRolloffMode::Linear, 1, 10, 0},
        {AudioRolloffMode::Linear, 1, 20, 0},         {AudioRolloffMode::Linear, 0.5f, 5.5f, 0.75f},
        {AudioRolloffMode::Linear, 0, 20, 1},         {AudioRolloffMode::Logarithmic, 1, 0.5f, 1},
        {AudioRolloffMode::Logarithmic, 1, 2, 0.5f},  {AudioRolloffMode::Logarithmic, 1, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 1, 10, 0.1f}, {AudioRolloffMode::Logarithmic, 1, 40, 0.1f},
        {AudioRolloffMode::Custom, 1, 0, 1},          {AudioRolloffMode::Custom, 1, 2.5f, 0.6f},
        {AudioRolloffMode::Custom, 1, 5, 0.2f},       {AudioRolloffMode::Custom, 1, 7.5f, 0.1f},
        {AudioRolloffMode::Custom, 1, 15, 0},
    };
    for (const Case& c : cases) {
        auto* s = NewSource(Tone(1.0), true);
        // A volume other than 1 tells the two results apart: the attenuation leaves it out, the
        // current gain includes it.
        s->SetVolume(0.5f);
        s->SetSpatialBlend(c.blend);
        s->SetMinDistance(1);
        s->SetMaxDistance(10);
        s->SetRolloffMode(c.mode);
        s->SetCustomRolloffCurve(custom);
        s->transform().SetPosition({10 + c.distance, 0, 0});
        s->Play();
        // One tick lets the source take up its placement before the gain is read.
        Tick();
        EXPECT_NEAR(s->attenuation(), c.gain, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " blend " << c.blend << " at " << c.distance;
        EXPECT_NEAR(s->currentGain(), 0.5f * c.gain, 1e-5f);
        // Removes the source at once, so looping sources do not pile up from case to case.
        engine::DestroyImmediate(&s->gameObject());
    }
}

TEST_F(AudioSourceTest, FollowsItsObjectEachFrame) {
    engine::GameObject::Create("Ear")->AddComponent<engine::AudioListener>();
    auto* s = NewSource(Tone(1.0), true);
    s->SetSpatialBlend(1);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->SetMinDistance(0);
    s->SetMaxDistance(10);
    auto* holder = engine::GameObject::Create("Holder");
    s->transform().SetParent(&holder->transform(), false);
    s->Play();
    // Only the parent moves, so the source has to use its world position. A distance of 2 out of
    // 10 gives 0.8, and 6 gives 0.4.
    holder->transform().SetPosition({0, 0, 2});
    Tick();
    EXPECT_NEAR(s->attenuation(), 0.8f, 1e-5f);
    holder->transform().SetPosition({0, 6, 0});
    Tick();
    EXPECT_NEAR(s->attenuation(), 0.4f, 1e-5f);
}

TEST_F(AudioSourceTest, OnlyTheFirstListenerCounts) {
    auto* first = engine::GameObject::Create("Camera");
    first->AddComponent<engine::AudioListener>();
    auto* second = engine::GameObject::Create("Other");
    second->AddComponent<engine::AudioListener>();
    second->transform().SetPosition({100, 0, 0});
    // The second listener is allowed but logged, and the first stays in use.
    EXPECT_TRUE(log().Contains("More than one audio listener")) << log().Dump();
    auto& system = engine::AudioSystem::Of(world());
    EXPECT_EQ(system.listener(), first->GetComponent<engine::AudioListener>());
    // Deactivating the first listener hands over to the second at once; no tick is needed.
    first->SetActive(false);
    EXPECT_EQ(system.listener(), second->GetComponent<engine::AudioListener>());
}

}  // namespace
