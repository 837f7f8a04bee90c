/*
 * Shared base of the layout components: controllers sign up with the UISystem while enabled, and
 * groups get helpers to gather, measure and place children. A group's totals pass through
 * SetLayoutInput and are read back by LayoutValue, which lets a group act as a child of another
 * group. Positions are measured from the left and the top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, 0);
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, 0);
ENGINE_REGISTER_COMPONENT(ContentSizeFitter, 0);

void LayoutController::OnEnable() {
    UISystem::Of(gameObject().world()).RegisterController(*this);
    UIBehaviour::OnEnable();
}

void LayoutController::OnDisable() {
    // Find can return null, in which case there is nothing to sign off from; OnEnable uses Of and
    // needs no check.
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->UnregisterController(*this);
    UIBehaviour::OnDisable();
}

void LayoutController::OnDestroy() {
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->UnregisterController(*this);
    UIBehaviour::OnDestroy();
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    padding_ = p;
    MarkStale();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    MarkStale();
}

// Returns stored totals and computes nothing, so they are as fresh as the last SetLayoutInput for
// that axis.
float LayoutGroup::LayoutValue(int axis, Kind kind) const {
    switch (kind) {
        case Kind::Min:
            return totalMin_[axis];
        case Kind::Preferred:
            return totalPreferred_[axis];
        case Kind::Flexible:
            return totalFlexible_[axis];
    }
    return -1;
}

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        // Inactive children take no space, and neither do those without a RectTransform or with
        // ignoreLayout.
        if (!go.activeSelf() || !go.alive()) continue;
        RectTransform* rt = RectTransform::Of(go);
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorFractionX(childAlignment_) : AnchorFractionFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform().rect().size()[axis];
    // Width 200, padding 10 on both sides and 100 of content leave a surplus of 80; centred, the
    // content starts at 10 + 40 = 50. When content is too large the surplus is negative and
    // centring moves the start back.
    float surplus = available - (requiredSpaceWithoutPadding + pad);
    float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta();
    Vector2 ap = child.anchoredPosition();
    // Both anchors go to the left or top edge, which makes the size delta the full size and pos a
    // distance from that edge.
    amin[axis] = amax[axis] = axis == 0 ? 0.f : 1.f;
    sd[axis] = size;
    float pivot = child.pivot()[axis];
    // Turns an edge distance into a pivot position; y grows upwards, hence the minus. With pos 10,
    // size 40 and pivot 0.5, x is 30 and y is -30.
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.f - pivot);
    // Only changed values are written, so placing a child where it already is calls no setter.
    if (amin != child.anchorMin()) child.SetAnchorMin(amin);
    if (amax != child.anchorMax()) child.SetAnchorMax(amax);
    if (sd != child.sizeDelta()) child.SetSizeDelta(sd);
    if (ap != child.anchoredPosition()) child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The child keeps its own size delta on this axis and is only moved.
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

}  // namespace engine::ui
