#pragma once

#include <functional>
#include <string>

#include "engine/sdk/StandIn.h"

namespace engine::sdk {

// Stand-in for the social-platform SDK: initialise with an initialisation callback and a hide callback
// (told whether the game is shown when the SDK's own screens cover it or go away), and app activation.
// Callback names: InitCompleted, GameVisibilityChanged.
class Social : public StandIn {
public:
    struct Script : DeliveryScript {
        int initDelayFrames = 3;
        bool initFails = false;  // the init callback still comes, but the SDK stays uninitialised
    };

    Social();
    static Social& Get();

    bool IsInitialized();
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
    // Ignored with a warning before the SDK is initialised.
    void ActivateApp();

    // ---- test control: the SDK's own screen covers the game (false) or goes away (true) ----
    void SimulateGameShown(bool isGameShown);

    int appActivations() const { return activations_; }
    Script& script() { return script_; }

private:
    void EmitInit();

    Script script_;
    bool initialized_ = false;
    bool initializing_ = false;
    int activations_ = 0;
    std::function<void()> onInit_;
    std::function<void(bool)> onHide_;
};

}  // namespace engine::sdk
