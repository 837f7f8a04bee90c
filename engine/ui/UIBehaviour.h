#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;
class UISystem;

// Base of every UI component but RectTransform: registers with its object's RectTransform (adding one
// when missing) so the UI walks widgets without type searches, and marks the UI for a rebuild when it
// appears, changes or goes. Subclasses that override a hook call the base.
class UIBehaviour : public Component {
public:
    RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Draw and hit lists are rebuilt before they are next used.
    void MarkStale() const;
    // Only the look changed: the lists are rebuilt at the end of the frame.
    void MarkRedraw() const;

private:
    mutable RectTransform* rect_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine::ui
