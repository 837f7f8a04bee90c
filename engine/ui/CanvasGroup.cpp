/*
 * Stores the switches of a group and answers whether an object may be interacted with, by walking
 * from it up through the groups of its ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasGroup, 0);

void CanvasGroup::SetAlpha(float a) {
    if (!std::isfinite(a)) {
        Log::Error("CanvasGroup '" + gameObject().name() + "': alpha is not finite; ignored");
        return;
    }
    alpha_ = Mathf::Clamp01(a);
    MarkStale();
}

void CanvasGroup::SetInteractable(bool v) {
    interactable_ = v;
    MarkStale();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    blocksRaycasts_ = v;
    MarkStale();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    ignoreParentGroups_ = v;
    MarkStale();
}

// The object's own groups count too, and groups that are disabled or inactive are skipped.
bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t->gameObject());
        if (!rt) continue;
        bool stop = false;
        for (auto& e : rt->entries()) {
            if (!e.group || !e.group->isActiveAndEnabled()) continue;
            if (!e.group->interactable()) return false;
            // Ends the walk only after this object's other groups are checked, so a
            // non-interactable group beside this one still blocks.
            if (e.group->ignoreParentGroups()) stop = true;
        }
        if (stop) return true;
    }
    return true;
}

}  // namespace engine::ui
