/*
 * Destroying a gesture or pointer handler detaches it from its Input first.
 */
#include "engine/input/Gesture.h"

#include "engine/input/Input.h"

namespace engine {

Gesture::~Gesture() {
    if (input_) input_->DetachRecognizer(*this);
}

PointerHandler::~PointerHandler() {
    if (input_) input_->DetachHandler(*this);
}

}  // namespace engine
