/*
 * Builds the objects, colliders and bodies that the 3D physics tests are made of, and sets the
 * pace at which they step. Box goes through Object, Body adds a rigidbody to an object that
 * already exists, and PhysicsFixture supplies the world and its stepping.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace physics_test {

// Records trigger events as "enter:<other object>" / "exit:<other object>".
class TriggerLog : public engine::Component {
public:
    // In order of arrival. Names are stored as text, so entries stay readable after the other
    // object is destroyed.
    std::vector<std::string> events;
    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back("enter:" + other.gameObject().name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        events.push_back("exit:" + other.gameObject().name());
    }
};

// The position is set after parenting and is a world position, so a child is placed without regard
// to its parent.
inline engine::GameObject* Object(const std::string& name, const engine::Vector3& at,
                                  engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    return go;
}

inline engine::BoxCollider* Box(const std::string& name, const engine::Vector3& at,
                                const engine::Vector3& size = engine::Vector3(1), int layer = 0) {
    auto* go = Object(name, at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

inline engine::Rigidbody* Body(engine::GameObject* go, bool gravity = true, bool kinematic = false) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(gravity);
    rb->SetIsKinematic(kinematic);
    return rb;
}

inline engine::GameObject* Ground() {
    auto* go = Object("Ground", engine::Vector3(0));
    go->AddComponent<engine::PlaneCollider>();
    return go;
}

// Steps the world one fixed step per frame.
class PhysicsFixture : public testing_support::WorldFixture {
protected:
    // Expected values in the tests use the same 0.02, so the two must change together.
    static constexpr double kStep = 0.02;
    void Steps(int n) { Step(n, kStep); }
};

}  // namespace physics_test
