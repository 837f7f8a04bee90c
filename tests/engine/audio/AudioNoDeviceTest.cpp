#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/audio/AudioTestSupport.h"

using namespace audio_test;

namespace {

// Runs with no OpenAL backend at all, as on a machine without a sound card: opening the device fails.
// OpenAL reads its backend list once, at its first call, so this executable holds no other test.
class AudioNoDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "none", 1);
        AudioFixture::SetUp();
        engine::AudioSystem::SetForceSilent(false);
    }
};

TEST_F(AudioNoDeviceTest, FailedOpenIsLoggedOnceAndPlaybackRunsSilently) {
    auto* a = NewSource(Tone(0.5));
    auto* b = NewSource(Tone(0.5));
    a->Play();
    b->PlayOneShot(Tone(0.25));
    EXPECT_TRUE(engine::AudioSystem::Of(world()).silent());
    EXPECT_EQ(log().Count("No audio device could be opened"), 1) << log().Dump();
    Tick(16);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    Tick(16);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(log().Count("No audio device could be opened"), 1);
}

}  // namespace
