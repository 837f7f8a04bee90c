#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/audio/AudioTestSupport.h"

using namespace audio_test;

namespace {

// Runs with OpenAL Soft's null backend (ALSOFT_DRIVERS=null): a real device and mixer, no sound card.
class AudioDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        AudioFixture::SetUp();
        engine::AudioSystem::SetForceSilent(false);
    }
};

TEST_F(AudioDeviceTest, OpensAndPlaysOnTheDevice) {
    auto& system = engine::AudioSystem::Of(world());
    ASSERT_FALSE(system.silent()) << log().Dump();
    EXPECT_FALSE(system.deviceName().empty());

    engine::GameObject::Create("Ear")->AddComponent<engine::AudioListener>();
    auto* s = NewSource(Tone(0.5));
    s->SetSpatialBlend(1);
    s->transform().SetPosition({3, 0, 4});
    s->Play();
    s->PlayOneShot(Tone(0.25), 0.5f);
    EXPECT_EQ(system.DevicePlayingVoices(), 2);
    Tick(8);
    s->Pause();
    EXPECT_EQ(system.DevicePlayingVoices(), 0);
    s->UnPause();
    EXPECT_EQ(system.DevicePlayingVoices(), 2);
    Tick(8);
    EXPECT_EQ(system.DevicePlayingVoices(), 1) << "the one-shot's voice is handed back when it ends";
    Tick(16);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(system.DevicePlayingVoices(), 0);

    // Device voices are reused: a burst of plays does not leave voices behind.
    auto shot = Tone(0.1);
    for (int i = 0; i < 40; ++i)
        s->PlayOneShot(shot);
    Tick(8);
    EXPECT_EQ(s->voiceCount(), 0);
    EXPECT_EQ(system.DevicePlayingVoices(), 0);
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(AudioDeviceTest, LoopsAndStopsOnTheDevice) {
    auto& system = engine::AudioSystem::Of(world());
    ASSERT_FALSE(system.silent());
    auto* s = NewSource(Tone(0.25), true);
    s->Play();
    Tick(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(system.DevicePlayingVoices(), 1);
    s->Stop();
    EXPECT_EQ(system.DevicePlayingVoices(), 0);
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

}  // namespace
