#pragma once

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class PanRecognizer;
}  // namespace engine

namespace Mirafen {

class PlayerStateManager;

// One state of the player: home, out or fight. Sits on the player's object.
class PlayerBaseState : public Loomkit::MFBehaviour {
public:
    engine::Ref<PlayerStateManager> state;

    virtual void EnterState() = 0;
    virtual void UpdateState() = 0;
    virtual void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) = 0;
    virtual void GestureDownState(float x, float y) = 0;
    virtual void GestureUpState() = 0;
};

}  // namespace Mirafen
