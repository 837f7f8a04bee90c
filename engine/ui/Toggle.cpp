/*
 * Implements on/off switches and the groups that keep at most one of them on. A tap or a setter
 * ends in Toggle::Set, which stores the value, lets the group switch the others off, shows or
 * hides the check graphic and then calls the listeners. The group holds plain pointers to its
 * toggles, so toggles register in Awake or SetGroup, and unregister in OnDestroy or before they
 * change group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Toggle, 0);
ENGINE_REGISTER_COMPONENT(ToggleGroup, 0);

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDestroy();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = g;
    if (!g) return;
    g->RegisterToggle(*this);
    // A toggle that joins while on wins: the others go off with callbacks, and its own value stays
    // as it was, so it fires none.
    if (isOn_) g->NotifyToggleOn(*this, true);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    // Equal values end here, so listeners hear real changes only, and a listener that sets the
    // same value again does not loop.
    if (isOn_ == value) return;
    isOn_ = value;
    if (ToggleGroup* g = group_.get()) {
        if (isOn_) g->NotifyToggleOn(*this, notify);
    }
    ShowGraphic();
    // Marked before the listeners run too, so one that reads the UI lists gets this change; a
    // rebuild it causes clears the mark.
    MarkStale();
    if (!notify) return;
    onValueChanged.Invoke(isOn_);
    // Listeners may have changed anything the hit test sees.
    MarkStale();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetRendererAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group_.get();
    // The one toggle that is on stays on when the group may not be empty.
    if (isOn_ && g && !g->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    // Toggles can outlive the group; without a link to it they act as free switches.
    for (Toggle* t : toggles_)
        t->group_.reset();
    toggles_.clear();
    UIBehaviour::OnDestroy();
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
    // A copy: listeners may change the group.
    std::vector<Toggle*> list = toggles_;
    // Set(false) itself does not notify the group, so this does not recurse. With A on and B
    // switched on, A's listeners run before B's.
    for (Toggle* t : list)
        if (t != &on && t->alive()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list)
        if (t->alive()) t->Set(false, sendCallback);
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    // More than one on (set up before grouping): the first stays.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

}  // namespace engine::ui
