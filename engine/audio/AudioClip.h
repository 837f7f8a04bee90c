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
    // Decodes a WAV, OGG or FLAC file with libsndfile; none (and one log line) when it cannot be read.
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
    const std::vector<int16_t>& data() const { return data_; }

private:
    std::vector<int16_t> data_;
    int64_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 0;
    float length_ = 0;
};

}  // namespace engine
