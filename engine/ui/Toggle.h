#pragma once

#include "engine/content/Reflect.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch. onValueChanged runs inside the setter, and only when the value really changes; the
// check graphic shows while it is on. In a group, switching on turns the others off first.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEventData&) override;

    void Awake() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECT_ACCESS(Toggle);
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
