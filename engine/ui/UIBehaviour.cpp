#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

RectTransform& UIBehaviour::rectTransform() const {
    if (!rect_ || !rect_->alive()) {
        rect_ = RectTransform::Of(gameObject());
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

// Coming and going may change which canvases are roots, and runs while hierarchies are torn down: these
// mark every root.
void UIBehaviour::Awake() {
    rectTransform().Register(*this);
    registered_ = true;
    UISystem::Of(gameObject().world()).MarkStale();
}

void UIBehaviour::OnEnable() {
    UISystem::Of(gameObject().world()).MarkStale();
}
void UIBehaviour::OnDisable() {
    UISystem::Of(gameObject().world()).MarkStale();
}

void UIBehaviour::OnDestroy() {
    if (registered_ && rect_) rect_->Unregister(*this);
    registered_ = false;
    UISystem::Of(gameObject().world()).MarkStale();
}

void UIBehaviour::MarkStale() const {
    UISystem::Of(gameObject().world()).MarkStale(transform());
}

void UIBehaviour::MarkRedraw() const {
    UISystem::Of(gameObject().world()).MarkRedraw(transform());
}

}  // namespace engine::ui
