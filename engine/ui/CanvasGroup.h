#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Alpha and input switches for a whole subtree: alpha multiplies every graphic below; interactable false
// makes every selectable below non-interactable; blocksRaycasts false lets touches pass through every
// graphic below. A group that ignores parent groups starts afresh.
class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    // Whether the groups on an object and above let its selectables be used.
    static bool GroupsAllowInteraction(const GameObject& go);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
