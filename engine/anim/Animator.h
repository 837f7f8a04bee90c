#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Plays an AnimatorController on its object: named parameters drive transitions between states, each state
// plays a clip that poses child objects and calls named methods at its event times. Animators update in the
// world's Animation phase on game time (or unscaled time), starting the frame after they are enabled.
class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // Starts the controller's default state with the controller's parameter defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Switches to the state at the next update, at the given fraction of its clip, without a transition.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // The state playing now ("" without a controller or states).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Seconds the current state has played (speed applied) and that as a fraction of its clip (1 = one pass).
    double stateTime() const { return stateTime_; }
    float normalizedTime() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    void OnEnable() override;
    void OnDisable() override;

    // One update: pending Play, else one transition; then the clip advances by dt, fires the events it passes
    // and poses its objects. Called by the world's Animation phase; public for tools and tests.
    void Advance(double dt);

private:
    struct Param {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int param;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        bool hasExitTime;
        float exitTime;
        bool toSelf;
        std::vector<Condition> conditions;
    };
    struct State {
        std::vector<Transition> transitions;
    };

    Param* Find(std::string_view name, AnimatorParameterType type, const char* op);
    const Param* Find(std::string_view name, AnimatorParameterType type, const char* op) const;
    void Warn(std::string_view name, const std::string& message) const;
    bool Holds(const Transition& t) const;
    void Take(const Transition& t);
    const Transition* PickTransition() const;
    void Enter(int state, double time);
    void FireEvents(double from, double to, bool includeStart);
    void Pose(double time);
    const AnimationClip* clip() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::string> paramNames_;
    std::vector<Param> params_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    std::vector<Ref<Transform>> bindings_;  // per curve of the current clip
    int state_ = -1;
    double stateTime_ = 0;
    bool entered_ = false;  // the current state has not advanced yet: events at time 0 are still due
    int pendingPlay_ = -1;
    double pendingTime_ = 0;
    float speed_ = 1;
    bool unscaled_ = false;
    int64_t enabledFrame_ = -1;
    mutable std::vector<std::string> warned_;

    friend class AnimatorSystem;
};

}  // namespace engine
