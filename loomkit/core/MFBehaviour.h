#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TimedCall.h"
#include "engine/platform/TouchScreenKeyboard.h"

namespace Mirafen {
class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;
}  // namespace Mirafen

namespace Mirafen::Loomkit {

class MFManager;

// Base of every game component: the shared references to the game's singletons and the SDK hub, quit-safe
// destruction and the one-shot timed call the game uses for its delays.
class MFBehaviour : public engine::Component {
public:
    // A timed call built but not started yet, so that its starter can keep the handle.
    struct CallbackRoutine {
        float delay = 0;
        std::function<void()> lambda;
        bool unscaleTIme = false;
    };

    // Shared references, filled by the singletons' creation hooks and reset for every new world.
    static inline Game* GAME = nullptr;
    static inline DataManager* DATAMANAGER = nullptr;
    static inline ResourcesManager* RESOURCESMANAGER = nullptr;
    static inline MFManager* MFMANAGER = nullptr;
    static inline Player* PLAYER = nullptr;
    static inline Cam* CAM = nullptr;

    Game* game() const { return GAME; }
    void SetGame(Game* value) { GAME = value; }
    DataManager* dataManager() const { return DATAMANAGER; }
    void SetDataManager(DataManager* value) { DATAMANAGER = value; }
    ResourcesManager* resourcesManager() const { return RESOURCESMANAGER; }
    void SetResourcesManager(ResourcesManager* value) { RESOURCESMANAGER = value; }
    // Falls back to the live hub when no base creation hook has filled the reference yet.
    MFManager* mfManager() const;
    Player* player() const { return PLAYER; }
    void SetPlayer(Player* value) { PLAYER = value; }
    Cam* cam() const { return CAM; }
    void SetCam(Cam* value) { CAM = value; }

    // Waits `delay` seconds (real seconds when unscaleTIme, else game time) and invokes lambda once; the call
    // belongs to this component and is dropped with its object or when the object is deactivated.
    engine::TimedCall InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme);
    CallbackRoutine _InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) const;
    engine::TimedCall StartCallback(CallbackRoutine routine);

    // Screen size over the portrait reference resolution 1248 x 2688.
    static float ScreenScaleH();
    static float ScreenScaleW();

    // Opens the on-screen keyboard; once it closes with "done", action receives its text.
    void OpenKeyboard(std::function<void(std::string)> action, std::string text,
                      engine::TouchScreenKeyboard::Type keyboardType, bool autocorrection, bool multiline,
                      bool secure, bool alert, std::string textPlaceholder, int characterLimit);

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

    bool isQuitting = false;

private:
    void WaitKeyboardDone();

    std::shared_ptr<engine::TouchScreenKeyboard> _keyboard;
    std::function<void(std::string)> _keyboardAction;
    engine::TimedCall _keyboardPoll;
};

}  // namespace Mirafen::Loomkit
