#pragma once

#include <vector>

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Gain against distance for the custom rolloff. Key times are fractions of the source's maxDistance, so a
// curve copied from a template stretches with the distance a caller sets; values are gains, linearly
// interpolated and held flat before the first and after the last key.
struct AudioRolloffCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;

    AudioRolloffCurve() = default;
    AudioRolloffCurve(std::vector<Key> k) : keys(std::move(k)) {}
    // Gain 1 at the source falling straight to 0 at maxDistance.
    static AudioRolloffCurve Linear() { return AudioRolloffCurve({{0.f, 1.f}, {1.f, 0.f}}); }

    // Keys are expected in increasing time; an empty curve gives 1.
    float Evaluate(float time) const;
};

// Distance attenuation of a fully 3D source before the spatial blend is applied.
float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, const AudioRolloffCurve& curve,
                  float distance);

}  // namespace engine
