/*
 * Plays clips through a working OpenAL device and compares the voices in use on it with what the
 * sources should be sounding. Time moves in ticks of 1/64 s, so voices must be handed back on the
 * tick where their sound ends. The last test carries one clip across two worlds, each with an
 * audio system of its own, to check when the samples are released and read again.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdlib>
#include <filesystem>

#include "tests/engine/audio/AudioTestSupport.h"

using namespace audio_test;

namespace {

// Runs with OpenAL Soft's null backend (ALSOFT_DRIVERS=null): a real device and mixer, no sound card.
class AudioDeviceTest : public AudioFixture {
protected:
    // The variable has to be set before the first OpenAL call, which reads it. Forced silence is
    // lifted after the base fixture is set up and before a test first asks for the audio system.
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
    // One voice for the clip and one for the one-shot; both belong to the same source.
    EXPECT_EQ(system.DevicePlayingVoices(), 2);
    Tick(8);
    // A pause takes the one-shot along: no voice plays until UnPause brings both back.
    s->Pause();
    EXPECT_EQ(system.DevicePlayingVoices(), 0);
    s->UnPause();
    EXPECT_EQ(system.DevicePlayingVoices(), 2);
    // Together with the first 8 ticks this makes 0.25 s, the length of the one-shot. The 16 ticks
    // after it bring the clip to its end at 0.5 s.
    Tick(8);
    EXPECT_EQ(system.DevicePlayingVoices(), 1) << "the one-shot's voice is handed back when it ends";
    Tick(16);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(system.DevicePlayingVoices(), 0);

    // Device voices are reused: a burst of plays does not leave voices behind.
    auto shot = Tone(0.1);
    for (int i = 0; i < 40; ++i)
        s->PlayOneShot(shot);
    // Tone(0.1) lasts 6.4 ticks, so after 8 ticks all 40 shots are over.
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
    // 100 ticks are about 1.56 s, over six passes of the 0.25 s loop, still on one voice.
    Tick(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(system.DevicePlayingVoices(), 1);
    s->Stop();
    EXPECT_EQ(system.DevicePlayingVoices(), 0);
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

// A clip read from a file leaves its samples to the device once uploaded and reads them again when another
// device needs them; a file gone by then leaves that device silent, with one error line.
TEST_F(AudioDeviceTest, ClipSamplesAreReadAgainForASecondDevice) {
    auto tone = Tone(0.25, 8000);
    // A copy kept for comparison, as the clip loaded from the file lets go of its own samples.
    std::vector<int16_t> samples = tone->data();
    auto file = tempDir() / "tone.wav";
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr);
    sf_writef_short(sf, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sf);

    struct Case {
        const char* what;
        bool fileKept;
        int voicesOnSecondDevice;
    };
    // The order matters: the second case deletes the file that both of them load.
    for (Case c : {Case{"file kept", true, 1}, Case{"file gone", false, 0}}) {
        SCOPED_TRACE(c.what);
        auto clip = engine::AudioClip::LoadFromFile(file);
        ASSERT_TRUE(clip);
        auto& first = engine::AudioSystem::Of(world());
        NewSource(clip)->Play();
        EXPECT_EQ(first.DevicePlayingVoices(), 1);
        // Playing uploaded the samples, after which the clip drops its copy and relies on the
        // file.
        EXPECT_FALSE(clip->samplesHeld()) << "the device holds the samples";

        if (!c.fileKept) std::filesystem::remove(file);
        // Replaces the world, and with it the audio system, so the clip meets a device that does
        // not have its samples yet. Forced silence is lifted again before the new system is first
        // used.
        RecreateWorld();
        engine::AudioSystem::SetForceSilent(false);
        auto& second = engine::AudioSystem::Of(world());
        ASSERT_FALSE(second.silent());
        auto* s = NewSource(clip);
        s->Play();
        EXPECT_TRUE(s->isPlaying()) << "a source plays on, silently if it must";
        EXPECT_EQ(second.DevicePlayingVoices(), c.voicesOnSecondDevice);
        if (c.fileKept) {
            // Asking for the data reads the file again and gives the very samples that were
            // written.
            EXPECT_EQ(clip->data(), samples);
            EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
        } else {
            EXPECT_TRUE(clip->data().empty());
            // Plays a second time to show that the failed read is not logged again.
            s->Stop();
            s->Play();
            EXPECT_EQ(log().Count("cannot be read again"), 1) << log().Dump();
            EXPECT_EQ(log().lines().size(), 1u) << "one line says it all: " << log().Dump();
            // The error was expected, so it is removed and does not count in a later look at the
            // log.
            log().Clear();
        }
        RecreateWorld();
        engine::AudioSystem::SetForceSilent(false);
    }
}

}  // namespace
