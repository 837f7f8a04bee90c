/*
 * Turns an object to face the weighted mean position of its sources. Apply() reads the source list
 * and settings afresh, so edits count from its next call. Enabling adds the constraint to the
 * world's render registry and disabling removes it.
 */
#include "engine/render/LookAtConstraint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LookAtConstraint, 0);

int LookAtConstraint::AddSource(const ConstraintSource& s) {
    sources_.push_back(s);
    return static_cast<int>(sources_.size()) - 1;
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) {
        Log::Error("LookAtConstraint on '" + gameObject().name() + "' has no source " +
                   std::to_string(index));
        return {};
    }
    return sources_[static_cast<size_t>(index)];
}

void LookAtConstraint::SetSource(int index, const ConstraintSource& s) {
    if (index == sourceCount()) {
        sources_.push_back(s);
        return;
    }
    if (index < 0 || index > sourceCount()) {
        Log::Error("LookAtConstraint on '" + gameObject().name() + "' has no source " +
                   std::to_string(index));
        return;
    }
    sources_[static_cast<size_t>(index)] = s;
}

void LookAtConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    sources_.erase(sources_.begin() + index);
}

void LookAtConstraint::Apply() {
    if (!active_ || weight_ <= 0.f) return;
    Vector3 sum(0);
    float total = 0;
    for (const ConstraintSource& s : sources_) {
        Transform* t = s.sourceTransform.get();
        // A skipped source adds nothing to total either, so losing one of two sources weighted 0.5
        // leaves the mean on the other and halves the blend.
        if (!t || s.weight <= 0.f) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.f) return;
    Transform& self = transform();
    Vector3 dir = sum / total - self.position();
    // A target on top of the object gives no direction to look in, so the current rotation stays.
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    Vector3 up = Vec3::up;
    if (useUpObject_ && worldUpObject_) up = worldUpObject_->up();
    // Read left to right in local space: face the target, roll about that look axis, then apply
    // the offset about the resulting axes. Reordering changes the result.
    Quaternion look =
        Quat::LookRotation(dir, up) * Quat::AngleAxis(roll_, Vec3::forward) * Quat::Euler(rotationOffset_);
    // Source weights above 1 in total do not push past the target.
    float blend = weight_ * Mathf::Clamp01(total);
    if (blend >= 1.f) {
        self.SetRotation(look);
        return;
    }
    // The rest angles are local, so the parent's rotation brings them into world space. Blending
    // starts from rest rather than from the current rotation, so repeated calls do not creep
    // towards the target.
    Quaternion parent = self.parent() ? self.parent()->rotation() : Quat::Identity();
    Quaternion rest = parent * Quat::Euler(rotationAtRest_);
    self.SetRotation(Quat::Slerp(rest, look, blend));
}

void LookAtConstraint::OnEnable() {
    RenderRegistry::Of(gameObject().world()).Add(this);
}

void LookAtConstraint::OnDisable() {
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
