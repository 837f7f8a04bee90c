#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Removes its effect object `lifetime` seconds (game time) after the effect starts, so that the hits and
// specials of a long session do not pile up live particle rigs under the trash holder. `stopBefore` seconds
// earlier its particle systems stop emitting, so that the last particles live out their time instead of
// vanishing with the object.
class FxLifetime : public Loomkit::MFBehaviour {
public:
    float lifetime = 5;
    float stopBefore = 0;

protected:
    void Start() override;
};

}  // namespace Mirafen
