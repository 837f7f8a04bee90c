/*
 * Turns sound files or ready-made samples into clips, and lets file-backed clips give up their
 * samples and get them back. LoadFromFile decodes, passes the result to Create for checking, then
 * releases the samples, keeping the format, frame count and length. A later data() call decodes
 * again through the same Decode. released_ and lost_ tell whether the samples are out of memory
 * and whether getting them back has failed.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency) {
    // The remainder test refuses stereo data with half a frame at the end. Channels are checked
    // first, so the division never sees zero.
    if (channels < 1 || channels > 2 || frequency <= 0 ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("[Audio] Cannot create clip \"" + name + "\": " + std::to_string(channels) +
                   " channels at " + std::to_string(frequency) + " Hz with " +
                   std::to_string(samples.size()) + " samples");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->data_ = std::move(samples);
    // Needs frames_ and frequency_ set above: 88200 stereo samples are 44100 frames, which at
    // 44100 Hz last 1 second.
    clip->length_ = static_cast<float>(clip->lengthAsDouble());
    return clip;
}

bool AudioClip::Decode(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels,
                       int& frequency, bool quiet) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        // After a failed open there is no handle, so libsndfile's error text is asked for with a
        // null one.
        if (!quiet) Log::Error("[Audio] Cannot decode " + file.string() + ": " + sf_strerror(nullptr));
        return false;
    }
    if (info.channels < 1 || info.samplerate <= 0 || info.frames <= 0) {
        sf_close(sf);
        if (!quiet) Log::Error("[Audio] " + file.string() + " holds no audio");
        return false;
    }
    std::vector<int16_t> raw(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t read = sf_readf_short(sf, raw.data(), info.frames);
    sf_close(sf);
    if (read <= 0) {
        if (!quiet) Log::Error("[Audio] Cannot read samples of " + file.string());
        return false;
    }
    // The header may promise more frames than could be read; the tail that was not filled is cut
    // off.
    raw.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));

    channels = info.channels;
    if (channels > 2) {
        // Surround files are rare here; fold them to mono rather than refuse them.
        std::vector<int16_t> mono(static_cast<size_t>(read));
        for (sf_count_t f = 0; f < read; ++f) {
            // Summed as int because 16 bits would overflow: six channels at 30000 add up to
            // 180000, and the average is 30000 again.
            int sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += raw[static_cast<size_t>(f * channels + c)];
            mono[static_cast<size_t>(f)] = static_cast<int16_t>(sum / channels);
        }
        raw = std::move(mono);
        channels = 1;
    }
    frequency = info.samplerate;
    out = std::move(raw);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file) {
    std::vector<int16_t> samples;
    int channels = 0, frequency = 0;
    if (!Decode(file, samples, channels, frequency)) return nullptr;
    auto clip = Create(file.stem().string(), std::move(samples), channels, frequency);
    if (!clip) return nullptr;
    // Decoded once to know the file is sound and how long it plays; the samples come back when a device
    // takes them, so the many clips a scene lists but never plays hold no memory.
    clip->file_ = file;
    clip->ReleaseSamples();
    return clip;
}

void AudioClip::ReleaseSamples() {
    if (file_.empty() || released_) return;
    released_ = true;
    // Swapping with an empty vector gives the memory back, which clear() would not have to do.
    // References obtained from data() see an empty vector from here on.
    std::vector<int16_t>().swap(data_);
}

const std::vector<int16_t>& AudioClip::data() const {
    // After a failed second decode this returns the empty vector, so callers must cope with a clip
    // that has a length but no samples.
    if (!released_ || lost_) return data_;
    std::vector<int16_t> samples;
    int channels = 0, frequency = 0;
    // The file must still hold the same sound: a changed one leaves the clip without samples.
    if (Decode(file_, samples, channels, frequency, true) && channels == channels_ &&
        frequency == frequency_ && static_cast<int64_t>(samples.size()) == frames_ * channels_) {
        data_ = std::move(samples);
        // The samples stay in memory until ReleaseSamples is called again.
        released_ = false;
    } else {
        lost_ = true;
        Log::Error("[Audio] The samples of clip \"" + name + "\" cannot be read again from " +
                   file_.string());
    }
    return data_;
}

}  // namespace engine
