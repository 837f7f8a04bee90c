#include "loomkit/core/MFBehaviour.h"

#include "engine/core/World.h"
#include "engine/core/Screen.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {
namespace {
const bool kReset [[maybe_unused]] = (engine::World::AddResetHook([] {
                                          MFBehaviour::GAME = nullptr;
                                          MFBehaviour::DATAMANAGER = nullptr;
                                          MFBehaviour::RESOURCESMANAGER = nullptr;
                                          MFBehaviour::MFMANAGER = nullptr;
                                          MFBehaviour::PLAYER = nullptr;
                                          MFBehaviour::CAM = nullptr;
                                      }),
                                      true);
}  // namespace

MFManager* MFBehaviour::mfManager() const {
    // A derived creation hook that skips the base must not leave the game without its hub.
    if (!MFMANAGER) MFMANAGER = MFManager::instance.get();
    return MFMANAGER;
}

void MFBehaviour::Awake() {
    if (!MFMANAGER) MFMANAGER = MFManager::instance.get();
}

void MFBehaviour::OnApplicationQuit() {
    isQuitting = true;
}

void MFBehaviour::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

engine::TimedCall MFBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
    return StartCallback(_InvokeCallback(delay, std::move(lambda), unscaleTIme));
}

MFBehaviour::CallbackRoutine MFBehaviour::_InvokeCallback(float delay, std::function<void()> lambda,
                                                          bool unscaleTIme) const {
    return CallbackRoutine{delay, std::move(lambda), unscaleTIme};
}

engine::TimedCall MFBehaviour::StartCallback(CallbackRoutine routine) {
    if (!routine.lambda) return {};
    return Invoke(routine.delay, std::move(routine.lambda), routine.unscaleTIme);
}

float MFBehaviour::ScreenScaleH() {
    return static_cast<float>(engine::Screen::height() / 2688.0);
}

float MFBehaviour::ScreenScaleW() {
    return static_cast<float>(engine::Screen::width() / 1248.0);
}

void MFBehaviour::OpenKeyboard(std::function<void(std::string)> action, std::string text,
                               engine::TouchScreenKeyboard::Type keyboardType, bool autocorrection,
                               bool multiline, bool secure, bool alert, std::string textPlaceholder,
                               int characterLimit) {
    _keyboardAction = std::move(action);
    engine::TouchScreenKeyboard::Options options;
    options.type = keyboardType;
    options.autocorrection = autocorrection;
    options.multiline = multiline;
    options.secure = secure;
    options.alert = alert;
    options.placeholder = std::move(textPlaceholder);
    options.characterLimit = characterLimit;
    _keyboard = engine::TouchScreenKeyboard::Open(std::move(text), std::move(options));
    if (!_keyboard) return;
    _keyboardPoll.Cancel();
    // Polled every frame on real time, so a paused game still notices the keyboard closing.
    _keyboardPoll = InvokeRepeating(
        0, 0, [this] { WaitKeyboardDone(); }, true);
}

void MFBehaviour::WaitKeyboardDone() {
    if (!_keyboard) {
        _keyboardPoll.Cancel();
        return;
    }
    if (_keyboard->active()) return;
    _keyboardPoll.Cancel();
    auto keyboard = std::move(_keyboard);
    _keyboard.reset();
    if (keyboard->status() == engine::TouchScreenKeyboard::Status::Done && _keyboardAction)
        _keyboardAction(keyboard->text());
}

}  // namespace Mirafen::Loomkit
