#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If and IfNot test a bool or a set trigger; Greater and Less a float or int; Equals and NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// Leaves for `to` when every condition holds and, with hasExitTime, once the state has played exitTime of its
// clip (normalised: 1 is one full pass). A transition without conditions needs an exit time. Transitions
// switch at once (no blending); the triggers a transition tests are consumed when it is taken.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose and plays no event
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// States, parameters and transitions of an animator, as plain data. Any-state transitions are tested before
// the current state's own, each list in order; the first that holds is taken, one per animator update.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState;  // empty: the first state

    // Index of a state or parameter by name, -1 when absent.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int defaultStateIndex() const;
};

namespace anim {
// Finds a clip by the name a state gives (the content module resolves resource paths this way).
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

// Reads a controller: {"name", "parameters": [{"name", "type": "bool" | "float" | "int" | "trigger",
// "default"}], "clips": [clip...], "states": [{"name", "clip": name or inline clip, "speed", "transitions":
// [{"to", "conditions": [{"parameter", "mode": "if" | "ifNot" | "greater" | "less" | "equals" | "notEqual",
// "threshold"}], "hasExitTime", "exitTime"}]}], "anyState": [transition...], "defaultState"}.
// A state's clip name is looked up in "clips" first, then through the resolver. Bad entries (unknown states
// or parameters, unknown clips, malformed fields) are logged with the context and left out; nullptr when the
// data is not a controller at all.
std::shared_ptr<AnimatorController> ControllerFromJson(const nlohmann::json& data, std::string_view context,
                                                       const ClipResolver& resolver = {});
std::shared_ptr<AnimatorController> ControllerFromText(std::string_view text, std::string_view context,
                                                       const ClipResolver& resolver = {});
}  // namespace anim

}  // namespace engine
