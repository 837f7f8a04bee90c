#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace engine {
class PanRecognizer;
}  // namespace engine

namespace Mirafen {

// Base of every touch receiver: the pan controller calls these hooks for each pan update. Executing values
// arrive divided by the screen-height scale; the began focus arrives in raw pixels.
class Movable : public Loomkit::MFBehaviour {
public:
    virtual void GesturePanDelta(float x, float y) {}
    virtual void GesturePanDelta(float x, float y, engine::PanRecognizer& pan) {}
    virtual void GesturePanDeltaX(float x) {}
    virtual void GesturePanDeltaX(float x, engine::PanRecognizer& pan) {}
    virtual void GesturePanDeltaY(float y) {}
    virtual void GesturePanDeltaY(float y, engine::PanRecognizer& pan) {}
    virtual void GesturePanDown() {}
    virtual void GesturePanDown(engine::PanRecognizer& pan) {}
    virtual void GesturePanDown(float x, float y) {}
    virtual void GesturePanUp() {}
    virtual void GesturePanUp(engine::PanRecognizer& pan) {}
    virtual void GesturePanDistance(float distanceX, float distanceY) {}
};

}  // namespace Mirafen
