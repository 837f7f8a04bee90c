#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TimedCall.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Base of everything attached to a GameObject. The hooks are called by the world at fixed moments.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    int executionOrder() const { return executionOrder_; }
    // The type's registered name (or its class name) for logs.
    std::string typeName() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(const std::string& tag) const;

    // Timed calls belong to this component and are dropped with its object or when it is deactivated.
    TimedCall Invoke(double delay, std::function<void()> fn, bool unscaled = false);
    TimedCall InvokeRepeating(double firstDelay, double interval, std::function<void()> fn, bool unscaled = false);

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    int executionOrder_ = 0;
    int64_t sequence_ = 0;    // creation sequence, breaks ties within an order value
    int updateSlot_ = -1;     // index in the world's update list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
};

}  // namespace engine
