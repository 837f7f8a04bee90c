#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/WorldFixture.h"

namespace tween_test {

namespace tw = engine::tween;
using engine::Vector3;

inline constexpr float kTol = 1e-4f;

// A world with helpers to make objects and step by frames of 1/60 s.
class TweenFixture : public testing_support::WorldFixture {
protected:
    engine::Transform& Obj(const std::string& name = "obj", Vector3 at = Vector3(0)) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->transform();
    }
    // Steps until the tween is no longer active (at most `limit` frames); returns the frames stepped.
    int StepUntilDone(const tw::Tween& t, int limit = 10000) {
        int frames = 0;
        while (t.IsActive() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

inline float Angle(const engine::Quaternion& a, const engine::Quaternion& b) {
    return engine::Quat::Angle(a, b);
}

}  // namespace tween_test
