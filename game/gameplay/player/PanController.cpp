/*
 * Keeps one pan recogniser registered with the engine input and relays its updates to a list of
 * receivers. Awake creates the recogniser, Start fills the list, and from then on
 * OnPanStateUpdated turns each state change into a fixed series of hook calls. Receivers are held
 * as handles that read null once their object is destroyed, which lets the dispatch survive hooks
 * that destroy things.
 */
#include "game/gameplay/player/PanController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PanRecognizer.h"
#include "game/gameplay/player/Movable.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(PanController, 0);

PanController::~PanController() {
    RemovePan();
}

void PanController::Awake() {
    MFBehaviour::Awake();
    engine::Input::Get().SetShowTouches(false);
    InitPan();
}

void PanController::Start() {
    // Receivers that registered themselves before this rebuild (the finger trail) stay in the list.
    std::vector<engine::Ref<Movable>> registered = std::move(_movables);
    // A moved-from vector has no guaranteed content, so it is emptied before the rebuild.
    _movables.clear();
    for (Movable* m : gameObject().GetComponentsInChildren<Movable>(false))
        _movables.emplace_back(m);
    // Going through AddMovable drops dead handles and receivers already found among the children;
    // a duplicate entry would get every hook twice per update.
    for (auto& r : registered)
        if (Movable* m = r.get()) AddMovable(m);
}

void PanController::OnDestroy() {
    MFBehaviour::OnDestroy();
    RemovePan();
}

// Any earlier recogniser is removed first, so calling this again replaces it instead of leaving
// two reporting the same pan.
void PanController::InitPan() {
    RemovePan();
    _pan = std::make_unique<engine::PanRecognizer>();
    _pan->SetThreshold(0);
    _pan->SetStateUpdated([this](engine::PanRecognizer& pan) { OnPanStateUpdated(pan); });
    engine::Input::Get().AddRecognizer(*_pan);
}

// The input is handed only a reference, so the recogniser must be unregistered before it is freed.
// OnDestroy and the destructor both come here; the second call finds no recogniser and returns.
void PanController::RemovePan() {
    if (!_pan) return;
    if (_pan->input()) _pan->input()->RemoveRecognizer(*_pan);
    _pan.reset();
}

void PanController::AddMovable(Movable* movable) {
    if (!movable) return;
    for (auto& m : _movables)
        if (m.get() == movable) return;
    _movables.emplace_back(movable);
}

void PanController::OnPanStateUpdated(engine::PanRecognizer& pan) {
    using State = engine::PanRecognizer::State;
    State state = pan.state();
    if (state != State::Began && state != State::Executing && state != State::Ended) return;
    float s = ScreenScaleH();
    // Written as a negated test so that NaN, as well as zero and negative scales, falls back to 1
    // before the divisions below.
    if (!(s > 0)) s = 1;
    // A receiver may be destroyed by an earlier one's hook: iterate over a copy of the handles.
    std::vector<engine::Ref<Movable>> receivers = _movables;
    // Working on a copy also means that a receiver added by a hook gets its first call with the
    // next update.
    for (auto& r : receivers) {
        Movable* m = r.get();
        if (!m) continue;
        switch (state) {
            case State::Began:
                m->GesturePanDown(pan.focusX(), pan.focusY());
                // Each hook may destroy its own receiver, so the handle is tested again before m
                // is used. The break leaves only the switch; the loop goes on to the next
                // receiver.
                if (!r) break;
                m->GesturePanDown();
                if (!r) break;
                m->GesturePanDown(pan);
                break;
            case State::Executing: {
                // With a scale of 2, a raw delta of 30 reaches the receivers as 15.
                float dx = pan.deltaX() / s, dy = pan.deltaY() / s;
                m->GesturePanDistance(pan.distanceX() / s, pan.distanceY() / s);
                if (!r) break;
                m->GesturePanDelta(dx, dy);
                if (!r) break;
                m->GesturePanDelta(dx, dy, pan);
                if (!r) break;
                m->GesturePanDeltaX(dx);
                if (!r) break;
                m->GesturePanDeltaX(dx, pan);
                if (!r) break;
                m->GesturePanDeltaY(dy);
                if (!r) break;
                m->GesturePanDeltaY(dy, pan);
                break;
            }
            case State::Ended:
                m->GesturePanUp();
                if (!r) break;
                m->GesturePanUp(pan);
                break;
            default:
                break;
        }
    }
}

}  // namespace Mirafen
