/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters write local fields, converting world input through the parent, then
 * MarkDirty flags the whole subtree; the next read of a world value calls Recompute, which brings
 * the ancestors up to date first. Parent links and child lists must agree, so reparenting is a
 * Detach followed by an Attach, with parentless transforms listed in the world's roots_.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Counts each change even when already dirty, because observers compare changeCount() and would
// miss a second move made before anything read the matrix. The cost grows with the size of the
// subtree.
void Transform::MarkDirty() {
    ++changeCount_;
    if (dirty_) {
        // Children may still hold clean caches computed before; mark them regardless.
        for (Transform* c : children_)
            c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::Recompute() const {
    // Translation * rotation * scale: the rotation's columns scaled, then the position.
    glm::mat3 r = glm::mat3_cast(localRotation_);
    Vector3 x = r[0] * localScale_.x, y = r[1] * localScale_.y, z = r[2] * localScale_.z;
    if (parent_) {
        // Both matrices are affine (last row 0 0 0 1), so the product needs the upper three rows only.
        const Matrix4x4& p = parent_->localToWorldMatrix();
        Vector3 p0(p[0]), p1(p[1]), p2(p[2]);
        auto apply = [&](const Vector3& v) { return p0 * v.x + p1 * v.y + p2 * v.z; };
        world_[0] = Vector4(apply(x), 0);
        world_[1] = Vector4(apply(y), 0);
        world_[2] = Vector4(apply(z), 0);
        // With an unrotated parent at (10, 0, 0) of scale 2, a local position of (1, 0, 0) lands
        // at 1 * 2 + 10 = 12 on x.
        world_[3] = Vector4(apply(localPosition_) + Vector3(p[3]), 1);
        // Read without a dirty check: localToWorldMatrix() above has just recomputed the parent if
        // it needed it.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_[0] = Vector4(x, 0);
        world_[1] = Vector4(y, 0);
        world_[2] = Vector4(z, 0);
        world_[3] = Vector4(localPosition_, 1);
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Repeated products drift from unit length, and glm::mat3_cast in Recompute assumes a unit
    // quaternion.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

// Multiplies axis by axis up the chain and ignores rotation, so under a rotated parent with uneven
// scale it only approximates the shape the matrix gives.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion q = Quat::Euler(eulers);
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child index " + std::to_string(index) + " out of bounds on '" +
                   gameObject().name() + "'");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().world().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts positions with this transform taken out: moving A to 1 in A, B, C gives B, A,
// C. Values out of range are clamped, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().world().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes the first living child of a matching name at each level and doesn't go back to try a
// namesake, so only the first of two equal siblings is searched. An empty path returns this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part && c->gameObject().alive()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::Detach() {
    auto& list = parent_ ? parent_->children_ : gameObject().world().roots_;
    // From the back: the objects made and destroyed most often are the newest.
    auto it = std::find(list.rbegin(), list.rend(), this);
    // A reverse iterator's base() points one element past it, so stepping on once yields the
    // forward iterator of the same element.
    if (it != list.rend()) list.erase(std::next(it).base());
    parent_ = nullptr;
}

void Transform::Attach(Transform* parent, int index) {
    parent_ = parent;
    auto& list = parent_ ? parent_->children_ : gameObject().world().roots_;
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses parenting to itself; either case
    // would make a loop that root() and lossyScale() never leave.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent of '" + gameObject().name() + "' under its own descendant ignored");
        return;
    }
    GameObject& go = gameObject();
    bool wasActive = go.activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Detach();
    Attach(parent, -1);
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * wr) : wr;
        // World scale 6 under a parent of scale 2 becomes local 3. A parent axis of zero can't be
        // divided by, so there the world value is taken as it is.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    MarkDirty();
    if (parent) go.persistent_ = parent->gameObject().persistent_;
    go.RefreshActivity();
    bool nowActive = go.activeInHierarchy();
    // Hooks run last, with the hierarchy and activity already settled, and only when the move
    // changed whether the object is active.
    if (wasActive != nowActive) {
        if (nowActive)
            go.world().OnActivated(go);
        else
            go.world().OnDeactivated(go);
    }
}

}  // namespace engine
