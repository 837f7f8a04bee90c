#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {

// The local placement a clip channel drives. Rotation is keyed as Euler angles in degrees, so a key may turn
// past 180 degrees from the previous one.
enum class ClipProperty { LocalPosition, LocalRotation, LocalScale };

// Keyframes of one property of one object, addressed by its path below the animated object ("" is the
// animated object itself, "Shell/Top" a grandchild).
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    AnimationCurve x, y, z;

    Vector3 Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)}; }
};

// At `time` seconds into the clip, the method named `function` is called on the components of the animated
// object that registered it (see engine/anim/Methods.h).
struct ClipEvent {
    float time = 0;
    std::string function;
};

// A timeline of keyframed local placements and events. Plain data: built in code or read from JSON.
struct AnimationClip {
    std::string name;
    float duration = 0;  // seconds; a clip read from data without one lasts until its last key or event
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // kept in time order by SortEvents (the loader calls it)

    void SortEvents();
    // Latest key or event time.
    float ContentLength() const;
};

namespace anim {
// Reads a clip: {"name", "duration", "loop", "curves": [{"path", "property": "localPosition" |
// "localRotation" | "localScale", "tangents": "linear" | "smooth", "keys": [{"time", "value": [x, y, z],
// "in": [..], "out": [..]}]}], "events": [{"time", "function"}]}. Bad entries are logged with the context and
// skipped; nullptr when the data is not a clip at all.
std::shared_ptr<AnimationClip> ClipFromJson(const nlohmann::json& data, std::string_view context);
// The same from JSON text; a parse error is logged and gives nullptr.
std::shared_ptr<AnimationClip> ClipFromText(std::string_view text, std::string_view context);
}  // namespace anim

}  // namespace engine
