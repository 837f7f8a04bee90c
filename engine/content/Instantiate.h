#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// Builds a template's objects in the current world, in one load: every object and component is created
// depth-first, references inside the tree are resolved, then creation hooks run (by execution order, then
// hierarchy order) before this returns; scene-start hooks follow on the next frame. The root keeps the
// template's local placement under `parent`. The root is returned even when a creation hook destroyed it
// (check IsAlive); a null template is logged and gives null.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// The same with the root at a world position and rotation.
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// Clones a live object and its subtree through reflection: names, tags, layers, active flags, local
// placements, components (registered types) with their reflected fields and enabled flags. References into
// the original subtree point at the matching clone objects; others are kept. Under a parent the clone keeps
// the original's local placement; without one it takes the original's world placement.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Instantiates and returns the root's T (null when the root has none).
template <class T>
T* InstantiateAs(const std::shared_ptr<Template>& original, Transform* parent = nullptr) {
    GameObject* go = Instantiate(original, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
