#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A named object in the scene: owns its Transform and components; active flag, tag and layer.
class GameObject : public Object {
public:
    // Creates an object in the current world, under parent when given (local placement zero).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept up to date by SetActive and SetParent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; outside a load its creation and enable hooks run at once and it starts next frame.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AddComponentInternal(std::move(c), typeid(T));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (size_t i = FirstCandidate<T>(); i < components_.size(); ++i)
            if (T* t = As<T>(*components_[i]); t && components_[i]->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (size_t i = FirstCandidate<T>(); i < components_.size(); ++i)
            if (T* t = As<T>(*components_[i]); t && components_[i]->alive()) out.push_back(t);
        return out;
    }
    // Self first, then children depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    World& world() const { return *world_; }
    bool persistent() const { return persistent_; }
    bool destroying() const { return destroying_; }

    // Depth-first visit of self and descendants; the callback returns false to stop. Inactive subtrees are
    // skipped unless includeInactive.
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!f(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject().VisitDepthFirst(includeInactive, f)) return false;
        return true;
    }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World& world, std::string name);
    void AddComponentInternal(std::unique_ptr<Component> c, const std::type_info& type);
    // The Transform comes first and is exactly a Transform: a query for any other type starts after it.
    template <class T>
    static constexpr size_t FirstCandidate() {
        return std::is_base_of_v<T, Transform> ? 0 : 1;
    }
    // c as a T, or null. Answers are kept on the component, so a query repeated each frame costs a
    // comparison or two instead of a cast search (which compares type names across libraries).
    template <class T>
    static T* As(Component& c) {
        if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(&c);
        } else {
            const std::type_info* wanted = &typeid(T);
            if (c.isA_ == wanted) return static_cast<T*>(&c);
            if (c.notA_ == wanted) return nullptr;
            const std::type_info& actual = typeid(c);
            T* t = &actual == wanted ? static_cast<T*>(&c) : dynamic_cast<T*>(&c);
            (t ? c.isA_ : c.notA_) = wanted;
            return t;
        }
    }
    // Recomputes the cached activity from the parent's, and below while it changes.
    void RefreshActivity();

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
    size_t slot_ = 0;  // index in the world's object list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
