#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resource.h"

namespace engine {

// Decoded sound: interleaved 16-bit PCM, mono or stereo. Clips do not change once made, so the audio
// system can share one device buffer per clip.
class AudioClip : public Resource {
public:
    // Decodes a WAV, OGG or FLAC file with libsndfile; none (and one log line) when it cannot be read. The
    // clip keeps the file's facts and decodes the samples again when they are asked for.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file);
    // A clip from samples already in memory (interleaved when stereo); none for bad arguments.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    int64_t samples() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return length_; }
    double lengthAsDouble() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
    // The samples; decoded again from the clip's file when they were released after an upload.
    const std::vector<int16_t>& data() const;
    // Drops the decoded samples once a device holds its own copy, when the file can give them again (a
    // clip made from samples in memory keeps them). data() decodes them again on demand.
    void ReleaseSamples();
    bool samplesHeld() const { return !released_; }

private:
    // Logs what it cannot read unless quiet (the caller says it in its own line).
    static bool Decode(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels,
                       int& frequency, bool quiet = false);

    mutable std::vector<int16_t> data_;
    mutable bool released_ = false;
    mutable bool lost_ = false;  // decoding again failed once: not tried (nor logged) again
    std::filesystem::path file_;
    int64_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 0;
    float length_ = 0;
};

}  // namespace engine
