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

void UIBehaviour::Awake() {
    rectTransform().Register(*this);
    registered_ = true;
    MarkStale();
}

void UIBehaviour::OnEnable() {
    MarkStale();
}
void UIBehaviour::OnDisable() {
    MarkStale();
}

void UIBehaviour::OnDestroy() {
    if (registered_ && rect_) rect_->Unregister(*this);
    registered_ = false;
    MarkStale();
}

void UIBehaviour::MarkStale() const {
    UISystem::Of(gameObject().world()).MarkStale();
}

void UIBehaviour::MarkRedraw() const {
    UISystem::Of(gameObject().world()).MarkRedraw();
}

}  // namespace engine::ui
