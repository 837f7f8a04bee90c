/*
 * Keeps an enabled Outline listed in its world's render registry, and gathers on request the
 * enabled renderers that get the rim.
 */
#include "engine/render/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline, 0);

void Outline::CollectRenderers(std::vector<Renderer*>& out) const {
    // Old contents are dropped first, so a caller can reuse one vector between calls.
    out.clear();
    gameObject().VisitDepthFirst(false, [&](const GameObject& g) {
        for (Renderer* r : g.GetComponents<Renderer>())
            if (r->enabled()) out.push_back(r);
        return true;
    });
}

void Outline::OnEnable() {
    RenderRegistry::Of(gameObject().world()).Add(this);
}

void Outline::OnDisable() {
    // The lookup can yield null, and then there is nothing to leave.
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
