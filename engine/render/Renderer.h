#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything that draws in the scene. Materials are shared between renderers until one asks for
// material() or materials(): from then on that renderer draws with its own copy, made once, which its
// shared slots also return, and the shared material stays as it was.
class Renderer : public Component {
public:
    // The first material slot, or none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    // This renderer's own copy of the first slot, made on first access (a default material when empty).
    std::shared_ptr<Material> material();
    // Puts m in the first slot as this renderer's own material.
    void SetMaterial(std::shared_ptr<Material> m);
    // Own copies of every slot, each made on first access; the list stays in slot order.
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);
    bool HasInstancedMaterial(int slot) const;

    // World-space box around what this draws.
    virtual Bounds bounds() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> InstanceSlot(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    int sortingOrder_ = 0;
};

}  // namespace engine
