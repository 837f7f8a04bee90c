/*
 * Stores a scalar curve as time-sorted keys with tangents and evaluates it as cubic Hermite
 * segments, held at the end values outside the key range. Evaluation and tangent filling both
 * depend on the sort order, so every way of adding keys here either sorts them or inserts in
 * place. Tangents can be given per key or derived from the neighbouring keys by mode. The JSON
 * reader collects keys plus a flag for those without tangents, then hands both to the same sorting
 * and filling step that code-built curves can use.
 */
#include "engine/anim/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Keys at the same time give 0 instead of a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.f;
}

using Mode = AnimationCurve::TangentMode;

// Tangents for the keys flagged as missing them, by mode.
void FillTangents(std::vector<Keyframe>& keys, const std::vector<bool>& missing, Mode mode) {
    // Needs keys in time order and one flag per key. For keys (0, 0), (1, 4), (2, 2), the middle
    // key gets 4 in and -2 out in linear mode, and (2 - 0) / 2 = 1 on both sides in smooth mode.
    size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        if (!missing[i]) continue;
        Keyframe& k = keys[i];
        // A lone key has no neighbour to take a slope from, so it is flat in every mode; the
        // linear branch would read past the end.
        if (mode == Mode::Flat || n == 1) {
            k.inTangent = k.outTangent = 0;
        } else if (mode == Mode::Smooth) {
            // In smooth mode the first and last keys are flat, so the curve eases out of its start
            // and into its end.
            bool end = i == 0 || i + 1 == n;
            k.inTangent = k.outTangent = end ? 0.f : Slope(keys[i - 1], keys[i + 1]);
        } else {
            // The first key borrows its outgoing slope for the missing side, and the last key its
            // incoming one.
            float in = i > 0 ? Slope(keys[i - 1], k) : Slope(k, keys[i + 1]);
            float out = i + 1 < n ? Slope(k, keys[i + 1]) : in;
            k.inTangent = in;
            k.outTangent = out;
        }
    }
}
}  // namespace

// Sorts but leaves tangents as given. Keys at equal times keep their order, which decides the
// value on each side of a step.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({Keyframe{t0, v0}, Keyframe{t1, v1}});
    // Runs after the constructor has sorted the keys, so the slope is right even when t1 is before
    // t0.
    c.SetTangents(Mode::Linear);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Zero tangents at both ends give a smoothstep: from 0 to 10, a quarter of the way through the
    // value is 1.5625.
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::WithAutoTangents(std::vector<Keyframe> keys, std::vector<bool> autoTangent,
                                                TangentMode mode) {
    // Keys without a flag count as automatic, and surplus flags are dropped.
    autoTangent.resize(keys.size(), true);
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices rather than keys, so each flag stays with its key. Times 2, 0, 1 give the
    // order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> flags;
    sorted.reserve(keys.size());
    for (size_t i : order) {
        sorted.push_back(keys[i]);
        flags.push_back(autoTangent[i]);
    }
    FillTangents(sorted, flags, mode);
    AnimationCurve c;
    c.keys_ = std::move(sorted);
    return c;
}

// Inserts after any keys at the same time and returns the new index. Neighbouring tangents are not
// recomputed; SetTangents does that, overwriting those of all keys.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.f;
    if (t <= keys_.front().time || keys_.size() == 1) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks above leave t strictly inside the range, so this finds a key that has one
    // before it. At a time shared by two keys the later one starts the segment, so its value is
    // returned.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    // An infinite tangent on either side makes the segment a step that holds the earlier value
    // until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Tangents are in value per second, so they are scaled by dt to fit s in 0 to 1. From (0, 0)
    // to (2, 10) with both tangents 5, t = 1 gives s = 0.5 and 1.25 + 5 - 1.25 = 5, on the
    // straight line.
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::SetTangents(TangentMode mode) {
    FillTangents(keys_, std::vector<bool>(keys_.size(), true), mode);
}

namespace anim {
namespace {
bool ReadNumber(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}
}  // namespace

void TangentModeFromJson(const nlohmann::json& owner, AnimationCurve::TangentMode& mode,
                         std::string_view context) {
    // Set before any return, so callers get linear when the entry is absent or unknown.
    mode = Mode::Linear;
    if (!owner.is_object()) return;
    auto m = owner.find("tangents");
    if (m == owner.end()) return;
    if (*m == "linear")
        mode = Mode::Linear;
    else if (*m == "smooth")
        mode = Mode::Smooth;
    else if (*m == "flat")
        mode = Mode::Flat;
    else
        Log::Warning(std::string(context) + ": unknown tangent mode " + m->dump() + ", linear used");
}

// `out` is written only on success; a failed read leaves the caller's curve as it was.
bool CurveFromJson(const nlohmann::json& data, AnimationCurve& out, std::string_view context) {
    // Points at the caller's JSON, either the bare array or its "keys" entry, so one loop serves
    // both forms. A bare array has no place for a mode and stays linear.
    const nlohmann::json* keyList = &data;
    Mode mode = Mode::Linear;
    if (data.is_object()) {
        auto k = data.find("keys");
        if (k == data.end() || !k->is_array()) {
            Log::Error(std::string(context) + ": a curve needs a \"keys\" array");
            return false;
        }
        keyList = &*k;
        TangentModeFromJson(data, mode, context);
    } else if (!data.is_array()) {
        Log::Error(std::string(context) + ": a curve is an object with \"keys\" or an array of keys");
        return false;
    }

    std::vector<Keyframe> keys;
    std::vector<bool> missing;
    int index = 0;
    for (const auto& entry : *keyList) {
        Keyframe k;
        bool ok = false, hasTangents = false;
        // The short form is [time, value] or [time, value, in, out]; [[0, 0], [1, 10]] is a line
        // with slope 10. Another length leaves `ok` false and the key is skipped.
        if (entry.is_array() && (entry.size() == 2 || entry.size() == 4)) {
            ok = ReadNumber(entry[0], k.time) && ReadNumber(entry[1], k.value);
            if (ok && entry.size() == 4) {
                hasTangents = true;
                ok = ReadNumber(entry[2], k.inTangent) && ReadNumber(entry[3], k.outTangent);
            }
        } else if (entry.is_object()) {
            auto t = entry.find("time");
            auto v = entry.find("value");
            ok = t != entry.end() && v != entry.end() && ReadNumber(*t, k.time) && ReadNumber(*v, k.value);
            auto in = entry.find("inTangent");
            auto outT = entry.find("outTangent");
            // One tangent is enough to turn off automatic filling for the key; the side not given
            // keeps the Keyframe default.
            if (ok && (in != entry.end() || outT != entry.end())) {
                hasTangents = true;
                if (in != entry.end()) ok = ok && ReadNumber(*in, k.inTangent);
                if (outT != entry.end()) ok = ok && ReadNumber(*outT, k.outTangent);
            }
        }
        if (ok) {
            keys.push_back(k);
            missing.push_back(!hasTangents);
        } else {
            Log::Error(std::string(context) + ": curve key " + std::to_string(index) +
                       " is malformed: " + entry.dump() + "; skipped");
        }
        ++index;
    }
    if (keys.empty()) {
        Log::Error(std::string(context) + ": the curve has no usable key");
        return false;
    }
    out = AnimationCurve::WithAutoTangents(std::move(keys), std::move(missing), mode);
    return true;
}
}  // namespace anim

}  // namespace engine
