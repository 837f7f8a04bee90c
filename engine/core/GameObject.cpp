/*
 * Builds each object around a Transform made before any other component, and keeps its cached
 * activity in step with its ancestors. SetActive changes the object's own flag, RefreshActivity
 * carries the result down the tree, and only then is the world told. Both AddComponent forms end
 * in AddComponentInternal, which binds a component to its object before the world receives it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = World::Current().NewObject(std::move(name));
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject::GameObject(World& world, std::string name) : world_(&world) {
    SetName(std::move(name));
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = t.get();
    // The Transform goes straight into the list without OnComponentAdded, so its lifecycle flags
    // are set here.
    t->awoken_ = t->started_ = true;
    t->SetName(this->name());
    // Room for the Transform and one more: nearly every object has a component of its own.
    components_.reserve(2);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActivity() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants follow an unchanged value already.
    if (now == activeInHierarchy_) return;
    // Stored before the loops, because each child reads its parent's value.
    activeInHierarchy_ = now;
    for (auto& c : components_)
        world_->RefreshRuns(*c);
    for (Transform* child : transform_->children())
        child->gameObject().RefreshActivity();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_ || !alive()) return;
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    RefreshActivity();
    // Under an inactive parent the object was inactive and stays so: the flag is kept for later,
    // but nothing was activated or deactivated.
    if (!parentActive) return;
    if (active)
        world_->OnActivated(*this);
    else
        world_->OnDeactivated(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The dynamic type, so a derived component gets the order of its own class.
    const std::type_info& type = typeid(*raw);
    AddComponentInternal(std::move(c), type);
    return raw;
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> c, const std::type_info& type) {
    if (!alive()) {
        Log::Error("AddComponent on destroyed object '" + name() + "' ignored");
        return;
    }
    // Stays valid after the move, which hands over the pointer and not the component.
    Component& ref = *c;
    ref.gameObject_ = this;
    ref.transform_ = transform_;
    ref.executionOrder_ = TypeRegistry::OrderOf(type);
    components_.push_back(std::move(c));
    world_->OnComponentAdded(ref);
}

}  // namespace engine
