#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.f;
};

// Turns its object's forward towards the weighted mean of its sources' positions, after every late update
// of the frame. With a total weight below 1 the rotation blends from the rest rotation.
class LookAtConstraint : public Component {
public:
    bool constraintActive() const { return active_; }
    void SetConstraintActive(bool a) { active_ = a; }
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = Mathf::Clamp01(w); }
    // Degrees about the look axis.
    float roll() const { return roll_; }
    void SetRoll(float r) { roll_ = r; }
    // Local Euler angles applied after the look rotation (a panel that must show its front: 0, 180, 0).
    const Vector3& rotationOffset() const { return rotationOffset_; }
    void SetRotationOffset(const Vector3& e) { rotationOffset_ = e; }
    // Local Euler angles of the object when the constraint has no effect.
    const Vector3& rotationAtRest() const { return rotationAtRest_; }
    void SetRotationAtRest(const Vector3& e) { rotationAtRest_ = e; }
    bool useUpObject() const { return useUpObject_; }
    void SetUseUpObject(bool u) { useUpObject_ = u; }
    const Ref<Transform>& worldUpObject() const { return worldUpObject_; }
    void SetWorldUpObject(Transform* t) { worldUpObject_ = t; }

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    int AddSource(const ConstraintSource& s);
    ConstraintSource GetSource(int index) const;
    // Setting index sourceCount() appends; further out is logged and ignored.
    void SetSource(int index, const ConstraintSource& s);
    void RemoveSource(int index);
    void SetSources(std::vector<ConstraintSource> list) { sources_ = std::move(list); }

    // Applies the constraint now; the render registry's late phase calls it once a frame.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ConstraintSource> sources_;
    bool active_ = true;
    float weight_ = 1.f;
    float roll_ = 0.f;
    Vector3 rotationOffset_{0};
    Vector3 rotationAtRest_{0};
    bool useUpObject_ = false;
    Ref<Transform> worldUpObject_;
};

}  // namespace engine
