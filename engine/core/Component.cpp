/*
 * Passes a component's enable changes and timed calls to its world through the owning object,
 * while the base per-frame hooks merely record that they were reached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void Component::FixedUpdate() {
    missingHooks_ |= 1u << detail::kFixedUpdate;
}
void Component::Update() {
    // kUpdate is 1, so this sets bit 1 (mask 2).
    missingHooks_ |= 1u << detail::kUpdate;
}
void Component::LateUpdate() {
    missingHooks_ |= 1u << detail::kLateUpdate;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object yet, only the flag changes.
    if (gameObject_) gameObject_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::typeName() const {
    // The dynamic type, so a derived component gives its own name.
    return TypeRegistry::NameOf(typeid(*this));
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

TimedCall Component::Invoke(double delay, std::function<void()> fn, bool unscaled) {
    return gameObject_->world().Schedule(*this, delay, -1, std::move(fn), unscaled);
}

TimedCall Component::InvokeRepeating(double firstDelay, double interval, std::function<void()> fn,
                                     bool unscaled) {
    // Negative intervals become 0, since Invoke passes -1 for a call that does not repeat.
    return gameObject_->world().Schedule(*this, firstDelay, interval < 0 ? 0 : interval, std::move(fn),
                                         unscaled);
}

}  // namespace engine
