#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// Position, rotation and scale in a hierarchy. World values are cached and recomputed when a parent moves.
class Transform : public Component {
public:
    Vector3 position() const { return Vector3(localToWorldMatrix()[3]); }
    void SetPosition(const Vector3& p);
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);

    Quaternion rotation() const {
        if (dirty_) Recompute();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 up() const { return rotation() * Vec3::up; }
    Vector3 right() const { return rotation() * Vec3::right; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f, Vec3::up)); }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);

    // Read inline: a clean transform costs a flag test, wherever it is asked from.
    const Matrix4x4& localToWorldMatrix() const {
        if (dirty_) Recompute();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Finds a descendant by a slash-separated path of names ("Canvas/Menu/bPlay").
    Transform* Find(std::string_view path) const;
    // Bumped whenever this transform's world placement changes; colliders and renderers compare it.
    uint64_t changeCount() const { return changeCount_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    // Brings the cached world matrix and rotation up to date with the local values and the parent's.
    void Recompute() const;
    void Detach();
    void Attach(Transform* parent, int index);

    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_{1};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint64_t changeCount_ = 0;
};

}  // namespace engine
