/*
 * Writes short sine tones with libsndfile in several formats, loads them as clips and compares
 * channels, rate, length and loudness with what was written. Input that cannot become a clip must
 * give a null pointer and a log line.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "tests/engine/audio/AudioTestSupport.h"

using namespace audio_test;

namespace {

class AudioClipTest : public testing_support::WorldFixture {
protected:
    // Writes a tone with libsndfile; the clip decoder must read back what an encoder wrote.
    std::filesystem::path Write(const std::string& file, int format, int channels, int rate, int frames) {
        auto path = tempDir() / file;
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = rate;
        info.format = format;
        SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
        // A fatal assertion needs a function that returns void, so the failure is recorded here
        // and the next line leaves by hand.
        EXPECT_NE(sf, nullptr) << sf_strerror(nullptr);
        if (!sf) return path;
        std::vector<int16_t> data(static_cast<size_t>(frames * channels));
        // Each channel gets the same value, so mixing the channels down to one cannot cancel the
        // tone. Samples of one frame lie next to each other.
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                data[static_cast<size_t>(f * channels + c)] =
                    static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * 440.0 * f / rate));
        // Counts frames, not single samples, so the channel count is left out.
        sf_writef_short(sf, data.data(), frames);
        // The file must be closed before it is read, as this completes its header and data.
        sf_close(sf);
        return path;
    }
};

TEST_F(AudioClipTest, DecodesWavFlacAndOgg) {
    struct Case {
        const char* file;
        int format;
        int channels;
        int rate;
        int frames;
    };
    for (auto c : {Case{"Beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 11025},
                   Case{"Wide.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 44100},
                   Case{"Song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 22050},
                   Case{"Quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 8000, 800}}) {
        auto clip = engine::AudioClip::LoadFromFile(Write(c.file, c.format, c.channels, c.rate, c.frames));
        ASSERT_NE(clip, nullptr) << c.file << "\n" << log().Dump();
        EXPECT_EQ(clip->name, std::filesystem::path(c.file).stem().string());
        // One or two channels are kept and more become mono: for 4, min(4, 2) is 2, not 4, so 1 is
        // expected.
        EXPECT_EQ(clip->channels(), std::min(c.channels, 2) == c.channels ? c.channels : 1) << c.file;
        EXPECT_EQ(clip->frequency(), c.rate);
        // Samples are counted per channel, so the data holds this number times the channels.
        EXPECT_EQ(clip->samples(), c.frames) << c.file;
        EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.rate, 1e-6f);
        EXPECT_EQ(clip->data().size(), static_cast<size_t>(clip->samples() * clip->channels()));
        int16_t peak = 0;
        for (int16_t v : clip->data())
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
        // The tone peaks at 12000. The margin leaves room for the lossy Vorbis coding.
        EXPECT_GT(peak, 10000) << c.file << " decodes to silence";
    }
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(AudioClipTest, UnreadableFilesAreLoggedAndGiveNone) {
    auto garbage = tempDir() / "Broken.wav";
    // Starts like a WAV file but has no valid content, so the decoder itself has to refuse it. The
    // temporary stream closes at the end of the statement, before the file is loaded.
    std::ofstream(garbage) << "RIFF? not really";
    EXPECT_EQ(engine::AudioClip::LoadFromFile(garbage), nullptr);
    EXPECT_EQ(engine::AudioClip::LoadFromFile(tempDir() / "Missing.ogg"), nullptr);
    EXPECT_EQ(log().Count("[Audio] Cannot decode"), 2) << log().Dump();
    // Three samples cannot fill whole frames of two channels.
    EXPECT_EQ(engine::AudioClip::Create("Odd", std::vector<int16_t>(3), 2, 22050), nullptr);
    EXPECT_TRUE(log().Contains("Cannot create clip \"Odd\"")) << log().Dump();
}

}  // namespace
