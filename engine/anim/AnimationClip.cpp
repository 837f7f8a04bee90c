/*
 * Turns JSON into an AnimationClip and supplies the clip's two helpers for event order and content
 * length. Text is parsed first and then goes the same way as ready JSON: header fields, curves,
 * events, then the duration, which comes last because its default is worked out from the curves
 * and events already read. Each vector-valued curve is split into three scalar curves that share
 * key times and tangent flags. A bad entry is logged and dropped while the rest of the clip is
 * kept, so only text that does not parse or a top level that is not an object yields nullptr.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

// Stable, so events that share a time keep the order in which they were added.
void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

// Relies on each curve keeping its keys sorted, so the last key of an axis is its latest. The
// search starts at 0, so an empty clip, or one whose keys all lie before 0, has length 0.
float AnimationClip::ContentLength() const {
    float end = 0;
    for (const auto& c : curves)
        for (const AnimationCurve* axis : {&c.x, &c.y, &c.z})
            if (!axis->empty()) end = std::max(end, axis->keys().back().time);
    for (const auto& e : events)
        end = std::max(end, e.time);
    return end;
}

namespace anim {
namespace {
// Accepts exactly three finite numbers. On failure `out` may already hold the first components, so
// callers must discard it.
bool ReadVector(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Comparing JSON with a string literal is simply false for a value of another type, so no type
// check is needed first.
bool ReadProperty(const nlohmann::json& j, ClipProperty& out) {
    if (j == "localPosition")
        out = ClipProperty::LocalPosition;
    else if (j == "localRotation" || j == "localEulerAngles")
        out = ClipProperty::LocalRotation;
    else if (j == "localScale")
        out = ClipProperty::LocalScale;
    else
        return false;
    return true;
}

// Returns false when the whole curve must be dropped; `out` may then be partly filled. A missing
// "path" is allowed and leaves the path empty, while a bad key costs only that key.
bool ReadCurve(const nlohmann::json& j, ClipCurve& out, const std::string& where) {
    if (!j.is_object()) {
        Log::Error(where + " is not an object; skipped");
        return false;
    }
    if (auto p = j.find("path"); p != j.end()) {
        if (!p->is_string()) {
            Log::Error(where + ": \"path\" must be a string; curve skipped");
            return false;
        }
        out.path = p->get<std::string>();
    }
    auto prop = j.find("property");
    if (prop == j.end() || !ReadProperty(*prop, out.property)) {
        Log::Error(where +
                   ": \"property\" must be localPosition, localRotation or localScale; curve skipped");
        return false;
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array()) {
        Log::Error(where + ": a curve needs a \"keys\" array; curve skipped");
        return false;
    }
    // May start uninitialised, since TangentModeFromJson sets the mode on every path.
    AnimationCurve::TangentMode mode;
    TangentModeFromJson(j, mode, where);
    // The three axis lists and `automatic` grow together, one entry per accepted key, so an index
    // means the same key in all four.
    std::vector<Keyframe> axis[3];
    std::vector<bool> automatic;
    int index = 0;
    for (const auto& k : *keys) {
        float time = 0;
        Vector3 value{0}, in{0}, outT{0};
        // The order of the tests matters: each lookup with [] on const JSON needs the object and
        // key checks before it.
        bool ok = k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value") &&
                  ReadVector(k["value"], value);
        if (ok) {
            time = k["time"].get<float>();
            ok = std::isfinite(time);
        }
        bool hasIn = ok && k.contains("in"), hasOut = ok && k.contains("out");
        if (hasIn) ok = ReadVector(k["in"], in);
        if (ok && hasOut) ok = ReadVector(k["out"], outT);
        if (!ok) {
            Log::Error(where + ": key " + std::to_string(index) + " is malformed: " + k.dump() + "; skipped");
            // Skipped keys are counted too, so the index in a message is the key's position in the
            // source array.
            ++index;
            continue;
        }
        // A key with one tangent given uses it for both sides.
        if (hasIn && !hasOut) outT = in;
        // For example, a key with only "out": [2, 0, 0] arrives at 2 per second on x as well, and
        // counts as having its tangents given.
        if (hasOut && !hasIn) in = outT;
        for (int a = 0; a < 3; ++a)
            axis[a].push_back(Keyframe{time, value[a], in[a], outT[a]});
        automatic.push_back(!hasIn && !hasOut);
        ++index;
    }
    if (automatic.empty()) {
        Log::Error(where + ": the curve has no usable key; skipped");
        return false;
    }
    // `automatic` is passed by copy because all three axes need it; only the key lists are moved
    // out.
    out.x = AnimationCurve::WithAutoTangents(std::move(axis[0]), automatic, mode);
    out.y = AnimationCurve::WithAutoTangents(std::move(axis[1]), automatic, mode);
    out.z = AnimationCurve::WithAutoTangents(std::move(axis[2]), automatic, mode);
    return true;
}
}  // namespace

// An empty object is still a valid clip, with no curves or events and a duration of 0.
std::shared_ptr<AnimationClip> ClipFromJson(const nlohmann::json& data, std::string_view context) {
    std::string ctx(context);
    if (!data.is_object()) {
        Log::Error(ctx + ": an animation clip must be a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (auto n = data.find("name"); n != data.end() && n->is_string()) clip->name = n->get<std::string>();
    std::string where = ctx + (clip->name.empty() ? "" : " (clip '" + clip->name + "')");

    if (auto l = data.find("loop"); l != data.end()) {
        if (l->is_boolean())
            clip->loop = l->get<bool>();
        else
            Log::Error(where + ": \"loop\" must be true or false; the clip does not loop");
    }
    if (auto c = data.find("curves"); c != data.end()) {
        if (!c->is_array()) {
            Log::Error(where + ": \"curves\" must be an array; no curve read");
        } else {
            for (size_t i = 0; i < c->size(); ++i) {
                ClipCurve curve;
                if (ReadCurve((*c)[i], curve, where + " curve " + std::to_string(i)))
                    clip->curves.push_back(std::move(curve));
            }
        }
    }
    if (auto e = data.find("events"); e != data.end()) {
        if (!e->is_array()) {
            Log::Error(where + ": \"events\" must be an array; no event read");
        } else {
            for (size_t i = 0; i < e->size(); ++i) {
                const auto& ev = (*e)[i];
                bool ok = ev.is_object() && ev.contains("time") && ev["time"].is_number() &&
                          ev.contains("function") && ev["function"].is_string() &&
                          !ev["function"].get<std::string>().empty();
                // The time is read only once its type is known, because get<float> throws on a
                // value that is not a number.
                float time = ok ? ev["time"].get<float>() : 0.f;
                if (!ok || !std::isfinite(time) || time < 0) {
                    Log::Error(where + ": event " + std::to_string(i) +
                               " needs a time of 0 or more and a function "
                               "name: " +
                               ev.dump() + "; skipped");
                    continue;
                }
                clip->events.push_back(ClipEvent{time, ev["function"].get<std::string>()});
            }
        }
    }
    clip->SortEvents();

    float length = clip->ContentLength();
    // The content length stands unless a valid duration replaces it. With a last key at 1.5 and an
    // event at 2 the clip lasts 2 s; a given duration of 1 is taken as it is, and the event at 2
    // stays in the list with a warning.
    clip->duration = length;
    if (auto d = data.find("duration"); d != data.end()) {
        // A value that is not a number becomes -1, so it falls into the same error branch as a
        // negative one.
        float given = d->is_number() ? d->get<float>() : -1.f;
        if (!std::isfinite(given) || given < 0)
            Log::Error(where + ": \"duration\" must be a number of 0 or more; the clip lasts " +
                       FormatNumber(length) + " s");
        else
            clip->duration = given;
    }
    for (const auto& ev : clip->events)
        if (ev.time > clip->duration)
            Log::Warning(where + ": event '" + ev.function + "' at " + FormatNumber(ev.time) +
                         " s lies after the clip's end and never fires");
    return clip;
}

std::shared_ptr<AnimationClip> ClipFromText(std::string_view text, std::string_view context) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        Log::Error(std::string(context) + ": animation clip is not valid JSON");
        return nullptr;
    }
    return ClipFromJson(data, context);
}

}  // namespace anim
}  // namespace engine
