/*
 * Plays the social SDK's start-up and visibility news. Init stores the two callbacks and queues a
 * step that settles initialized_; the answer then goes out through the delivery queue whether
 * start-up worked or not. ActivateApp counts only after a successful start.
 */
#include "engine/sdk/Social.h"

namespace engine::sdk {

Social::Social() : StandIn("Social", {"InitCompleted", "GameVisibilityChanged"}) {
    Bind(script_);
}

Social& Social::Get() {
    return World::Current().GetService<Social>();
}

bool Social::IsInitialized() {
    RecordCall("IsInitialized", {{"initialized", initialized_}});
    return initialized_;
}

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) {
    RecordCall("Init", {{"initCallback", static_cast<bool>(onInitComplete)},
                        {"hideCallback", static_cast<bool>(onHideGame)}});
    if (initializing_) {
        Warn("Init called while initialising; the first callbacks are kept");
        return;
    }
    onInit_ = std::move(onInitComplete);
    onHide_ = std::move(onHideGame);
    // Once initialised, a further Init only swaps the callbacks and answers again, without a new
    // start-up.
    if (initialized_) {
        EmitInit();
        return;
    }
    initializing_ = true;
    After(script_.initDelayFrames, [this] {
        // Cleared on failure too, so Init can be called again, even from the callback, to retry.
        initializing_ = false;
        initialized_ = !script_.initFails;
        RecordEvent(initialized_ ? "Initialized" : "InitFailed");
        EmitInit();
    });
}

void Social::EmitInit() {
    // A copy, so a later Init that replaces onInit_ leaves an answer already queued as it was.
    std::function<void()> cb = onInit_;
    Emit("InitCompleted", {{"initialized", initialized_}}, [cb] {
        if (cb) cb();
    });
}

void Social::ActivateApp() {
    RecordCall("ActivateApp");
    if (!initialized_) {
        Warn("ActivateApp before the SDK is initialised is ignored");
        return;
    }
    ++activations_;
    RecordEvent("AppActivated");
}

void Social::SimulateGameShown(bool isGameShown) {
    RecordCall("SimulateGameShown", {{"isGameShown", isGameShown}});
    std::function<void(bool)> cb = onHide_;
    Emit("GameVisibilityChanged", {{"isGameShown", isGameShown}}, [cb, isGameShown] {
        if (cb) cb(isGameShown);
    });
}

}  // namespace engine::sdk
