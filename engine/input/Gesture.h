#pragma once

#include <vector>

#include "engine/input/Pointer.h"

namespace engine {

class Input;

// Base of gesture recognisers. A recogniser added to the Input sees every pointer that no pointer handler
// claimed and that went down while it was added. Removing it (or destroying it) forgets its pointers
// without a callback.
class Gesture {
public:
    Gesture() = default;
    virtual ~Gesture();
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;

    Input* input() const { return input_; }

    // Ends a running gesture as cancelled (the state callback runs) and forgets its pointers.
    virtual void Cancel() = 0;

protected:
    friend class Input;
    virtual void PointerPressed(const Pointer& p) = 0;
    // The pointers that moved since the last update, coalesced once per frame and before any press or
    // release, so "since the previous update" means since the previous frame of movement.
    virtual void PointersMoved(const std::vector<const Pointer*>& moved) = 0;
    virtual void PointerReleased(const Pointer& p) = 0;
    // A pointer was dropped by the backend; a gesture using it cancels.
    virtual void PointerCancelled(const Pointer& p) = 0;
    // Called on removal: drop tracked pointers silently.
    virtual void Forget() = 0;

private:
    Input* input_ = nullptr;
};

}  // namespace engine
