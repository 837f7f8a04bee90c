#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The haptics library's preset patterns, in its order.
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8
};

// The vibration device. Every accepted request is recorded in the current world (tests read the record);
// it also plays through SDL's haptic rumble when the machine has a haptic device, which is never required.
class Haptics {
public:
    static constexpr int kConstant = -1;  // preset value of a constant vibration
    static constexpr int kPresetCount = 9;

    struct Request {
        int preset;       // 0..8, or kConstant
        float amplitude;  // 0..1; 0 for presets
        float frequency;  // Hz; 0 for presets
        float duration;   // seconds; 0 for presets
        int64_t frame;    // world frame of the request
    };

    // A preset outside 0..8 is refused with a log line.
    static void PlayPreset(int preset);
    static void PlayPreset(HapticPreset preset) { PlayPreset(static_cast<int>(preset)); }
    // Amplitude is clamped to 0..1; a negative or non-finite value is refused with a log line.
    static void PlayConstant(float amplitude, float frequency, float duration);

    static const std::vector<Request>& requests();
    static void ClearRequests();
    // Whether a rumble device was found (probed on the first request).
    static bool hasDevice();
};

}  // namespace engine
