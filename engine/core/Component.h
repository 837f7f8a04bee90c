#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TimedCall.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

namespace detail {
struct UpdateBucket;
// The per-frame hooks, each with an update list of its own.
enum UpdateKind : uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kUpdateKinds };
}  // namespace detail

// Base of everything attached to a GameObject. The hooks are called by the world at fixed moments.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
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
    TimedCall InvokeRepeating(double firstDelay, double interval, std::function<void()> fn,
                              bool unscaled = false);

    // Hooks. The per-frame ones (FixedUpdate, Update, LateUpdate) are overridden the same way; see below.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    // The base per-frame hooks stand for "none": the first call of one marks the component's type, and the
    // world stops calling that hook for the type. They are private so an override cannot call them and be
    // taken for a type without the hook.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();

    // Place in one of the world's update lists (one list per per-frame hook, a bucket per order value).
    struct UpdateLink {
        detail::UpdateBucket* bucket = nullptr;  // null when not in the list
        uint32_t slot = 0;                       // index of the entry in the bucket
    };

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here so reaching it is one read
    // The last types a component query tested this component against: the dynamic type never changes,
    // so the answers hold for good and a repeated query skips the cast.
    mutable const std::type_info* isA_ = nullptr;
    mutable const std::type_info* notA_ = nullptr;
    int executionOrder_ = 0;
    UpdateLink updateLinks_[detail::kUpdateKinds];
    uint8_t missingHooks_ = 0;  // per-frame hooks found to be the base ones, one bit per list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    bool quitNotified_ = false;
};

}  // namespace engine
