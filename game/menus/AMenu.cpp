/*
 * Shows and hides a menu by switching its own object, and slides prompts in from below.
 */
#include "game/menus/AMenu.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Mirafen {

void AMenu::Display() {
    gameObject().SetActive(true);
}

void AMenu::Hide() {
    gameObject().SetActive(false);
}

bool AMenu::isShown() const {
    return gameObject().activeInHierarchy();
}

void AMenu::SlideIn(float duration) {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition({0, -550});
    // The tween outlives this call, so its callbacks hold a Ref and do nothing once the panel is
    // gone. The start position is set beforehand, so the slide runs from y -550 to 300.
    engine::Ref<engine::ui::RectTransform> ref(rect);
    engine::tween::To([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{0}; },
                      [ref](engine::Vector2 v) {
                          if (ref) ref->SetAnchoredPosition(v);
                      },
                      engine::Vector2{0, 300}, duration)
        .SetTarget(rect, rect)
        .SetEase(engine::tween::Ease::Linear);
}

}  // namespace Mirafen
