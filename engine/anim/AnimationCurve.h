#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes on each side (value units per time unit).
// An infinite tangent holds the value of the key until the next one (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of cubic Hermite segments between keys, clamped to the first and last value outside them. Used as a
// custom ease by tweens (time 0..1 to progress) and for the channels of animation clips.
class AnimationCurve {
public:
    // How keys without tangents of their own get them: straight segments, a smooth line through the keys
    // (neighbour slope, flat ends), or flat keys (an S between each pair).
    enum class TangentMode { Linear, Smooth, Flat };

    AnimationCurve() = default;
    // Keys are sorted by time (stable); their tangents are kept as given.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S curve with flat ends from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Keys sorted by time; those flagged in autoTangent (same order as keys) get tangents by mode.
    static AnimationCurve WithAutoTangents(std::vector<Keyframe> keys, std::vector<bool> autoTangent,
                                           TangentMode mode);

    // Inserts a key in time order and returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    size_t length() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }

    // Value at time t; 0 for a curve without keys. Allocation-free.
    float Evaluate(float t) const;

    // Recomputes the tangents of every key.
    void SetTangents(TangentMode mode);

private:
    std::vector<Keyframe> keys_;
};

namespace anim {
// Reads a curve from data: {"keys": [[t, v], [t, v, in, out], {"time", "value", "inTangent", "outTangent"}],
// "tangents": "linear" | "smooth" | "flat"} or the bare key array. Keys without tangents get the curve's
// tangent mode (linear by default). Bad keys are logged with the context and skipped; false when nothing
// usable is there.
bool CurveFromJson(const nlohmann::json& data, AnimationCurve& out, std::string_view context);
// Reads the "tangents" field of an object (Linear when absent; a bad value is logged and gives Linear).
void TangentModeFromJson(const nlohmann::json& owner, AnimationCurve::TangentMode& mode,
                         std::string_view context);
}  // namespace anim

}  // namespace engine
