/*
 * Manages a renderer's material slots and the flags that tell which slots hold its own copy.
 * Shared setters clear the flags, the owning setters raise them for non-null materials, and
 * material() and materials() pass through InstanceSlot. Slots index both lists, so materials_ and
 * instanced_ must keep the same length.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        instanced_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::InstanceSlot(size_t slot) {
    // An earlier copy is returned as it is, so changes made to it last and its name gains the
    // suffix once.
    if (instanced_[slot] && materials_[slot]) return materials_[slot];
    std::shared_ptr<Material> copy =
        materials_[slot] ? std::make_shared<Material>(*materials_[slot]) : std::make_shared<Material>();
    copy->name += " (Instance)";
    materials_[slot] = copy;
    instanced_[slot] = true;
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    // InstanceSlot needs an existing slot; the null one added here becomes a default material.
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    return InstanceSlot(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // SetSharedMaterial has made sure that slot 0 exists.
    instanced_[0] = materials_[0] != nullptr;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        InstanceSlot(i);
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    instanced_.assign(materials_.size(), true);
    for (size_t i = 0; i < materials_.size(); ++i)
        instanced_[i] = materials_[i] != nullptr;
}

bool Renderer::HasInstancedMaterial(int slot) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return slot >= 0 && static_cast<size_t>(slot) < instanced_.size() &&
           instanced_[static_cast<size_t>(slot)];
}

Bounds Renderer::bounds() const {
    // A box of no size, for subclasses that do not override it.
    return Bounds(transform().position(), Vector3(0));
}

void Renderer::OnEnable() {
    RenderRegistry::Of(gameObject().world()).Add(this);
}

void Renderer::OnDisable() {
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
