#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false, a tap cannot switch the one that is
// on off, and the first toggle is switched on when none is.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool sendCallback);
    void EnsureValidState();

    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
