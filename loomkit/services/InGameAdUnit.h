#pragma once

#include <cstdint>

#include "loomkit/core/MFBehaviour.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Mirafen::Loomkit {

// Shared by the in-game ad placeholders: without a session the surface and its frame go away for the rest
// of the scene; otherwise every unit report of the SDK reaches Activated or Deactivated.
class InGameAdUnit : public MFBehaviour {
public:
    virtual void Activated() = 0;
    virtual void Deactivated() = 0;

protected:
    // False (and the surface removed) without a session; true once subscribed.
    // The handlers are bound to the placeholder, so they go with it.
    bool StartUnit(engine::GameObject* frame);
};

}  // namespace Mirafen::Loomkit
