/*
 * Computes how loud a source is at a given distance, as a gain from 0 to 1. RolloffGain picks the
 * formula by mode and hands the custom mode to the curve's Evaluate.
 */
#include "engine/audio/AudioRolloff.h"

#include <algorithm>

namespace engine {

float AudioRolloffCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Two inner keys at the same time make a step: that exact time gives the earlier key's
        // value, later times start from the later key.
        if (time > b.time) continue;
        const Key& a = keys[i - 1];
        float span = b.time - a.time;
        if (span <= 0.f) return b.value;
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return keys.back().value;
}

float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, const AudioRolloffCurve& curve,
                  float distance) {
    distance = std::max(distance, 0.f);
    float gain = 1.f;
    switch (mode) {
        case AudioRolloffMode::Logarithmic:
            // Inverse distance from minDistance on; it stops falling at maxDistance.
            if (distance > minDistance) {
                float d = std::min(distance, maxDistance);
                // With minDistance 1, a distance of 4 gives 0.25.
                gain = d > 0.f ? minDistance / d : 0.f;
            }
            break;
        case AudioRolloffMode::Linear:
            if (distance >= maxDistance)
                gain = 0.f;
            else if (distance > minDistance)
                gain = (maxDistance - distance) / (maxDistance - minDistance);
            break;
        case AudioRolloffMode::Custom:
            gain = curve.Evaluate(maxDistance > 0.f ? distance / maxDistance : 0.f);
            break;
    }
    return std::clamp(gain, 0.f, 1.f);
}

}  // namespace engine
