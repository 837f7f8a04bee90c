/*
 * Routes a backend's pointer, key and text calls into one world. Pointer positions are converted
 * with the current screen height and injected as the mouse, after the camera ray provider is in
 * place. Keys and text go to a focused input field first, then to an active on-screen keyboard;
 * unclaimed keys are announced, while unclaimed text is an error. Which field counts comes from
 * two static events, followed from construction to destruction.
 */
#include "engine/backend/GameInputSink.h"

#include "engine/backend/WidgetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/TouchScreenKeyboard.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Removes a whole UTF-8 character, since cutting one byte could leave broken text. Continuation
// bytes look like 10xxxxxx, so the loop steps back to the lead byte: for 61 C3 A9, i goes from 2
// to 1 and 61 remains.
void PopCharacter(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    s.erase(i);
}

}  // namespace

GameInputSink::GameInputSink(World& world) : world_(world) {
    // Both handlers capture this, so the destructor must remove them by the ids kept here.
    requested_ = ui::InputField::onKeyboardRequested.Add(
        [this](ui::InputField& field, const ui::InputField::KeyboardRequest&) { field_ = &field; });
    dismissed_ = ui::InputField::onKeyboardDismissed.Add([this](ui::InputField& field) {
        // A late dismissal from an earlier field must not drop the field that has since asked for
        // the keyboard.
        if (field_.get() == &field) field_ = nullptr;
    });
}

GameInputSink::~GameInputSink() {
    ui::InputField::onKeyboardRequested.Remove(requested_);
    ui::InputField::onKeyboardDismissed.Remove(dismissed_);
}

void GameInputSink::EnsureAttached() {
    if (attached_) return;
    attached_ = true;
    ui::EventSystem::Of(world_).SetScreenRayProvider([](Vector2 screen, Ray& ray) {
        // The camera is looked up on each call, so a change of main camera is followed; without
        // one there is no ray.
        Camera* cam = Camera::main();
        if (!cam) return false;
        ray = cam->ScreenPointToRay(Vector3(screen, 0));
        return true;
    });
}

void GameInputSink::PointerDown(float x, float y) {
    EnsureAttached();
    Input::Of(world_).InjectDown(Input::kMousePointerId,
                                 Input::FromTopLeft({x, y}, static_cast<float>(Screen::height())));
}

void GameInputSink::PointerMove(float x, float y) {
    EnsureAttached();
    Input::Of(world_).InjectMove(Input::kMousePointerId,
                                 Input::FromTopLeft({x, y}, static_cast<float>(Screen::height())));
}

void GameInputSink::PointerUp(float x, float y) {
    EnsureAttached();
    Input::Of(world_).InjectUp(Input::kMousePointerId,
                               Input::FromTopLeft({x, y}, static_cast<float>(Screen::height())));
}

// A remembered field may have lost focus without being dismissed, so focus is checked on each use.
ui::InputField* GameInputSink::focusedField() const {
    ui::InputField* f = field_.get();
    return f && f->isFocused() ? f : nullptr;
}

bool GameInputSink::wantsText() const {
    if (focusedField()) return true;
    auto kb = TouchScreenKeyboard::current();
    return kb && kb->active();
}

void GameInputSink::Key(const std::string& name) {
    bool submit = name == "Return" || name == "Keypad Enter";
    // While a field has focus the on-screen keyboard is not consulted, and keys the field has no
    // use for fall through to onKey.
    if (ui::InputField* f = focusedField()) {
        if (submit || name == "Escape") {
            f->SubmitEdit();
            return;
        }
        if (name == "Backspace") {
            f->Backspace();
            return;
        }
    } else if (auto kb = TouchScreenKeyboard::current(); kb && kb->active()) {
        if (submit || name == "Escape") {
            // Here Escape cancels, whereas in a focused field it submits just as Return does.
            kb->Finish(submit ? TouchScreenKeyboard::Status::Done : TouchScreenKeyboard::Status::Canceled);
            return;
        }
        if (name == "Backspace") {
            std::string t = kb->text();
            PopCharacter(t);
            kb->SetText(std::move(t));
            return;
        }
    }
    onKey.Invoke(name);
}

bool GameInputSink::Text(const std::string& utf8) {
    if (ui::InputField* f = focusedField()) {
        f->AppendText(utf8);
        return true;
    }
    auto kb = TouchScreenKeyboard::current();
    if (!kb || !kb->active()) {
        Log::Error("Typed text '" + utf8 + "': no field has the keyboard");
        return false;
    }
    // With npos the whole text is appended. On a single line, "ab\ncd" appends "ab", drops the
    // rest and finishes as Done.
    size_t newline = kb->options().multiline ? std::string::npos : utf8.find('\n');
    kb->SetText(kb->text() + utf8.substr(0, newline));
    // Return on a single line is done.
    if (newline != std::string::npos) kb->Finish(TouchScreenKeyboard::Status::Done);
    return true;
}

GameObject* GameInputSink::Tappable(const std::string& path, std::string* why) {
    EnsureAttached();
    GameObject* widget = FindWidget(world_, path);
    if (!widget) {
        if (why) *why = "no such widget is showing";
        return nullptr;
    }
    if (!ui::EventSystem::Of(world_).CanTap(*widget, why)) return nullptr;
    return widget;
}

bool GameInputSink::WidgetReady(const std::string& path, std::string* why) {
    return Tappable(path, why) != nullptr;
}

bool GameInputSink::TapWidget(const std::string& path) {
    std::string why;
    GameObject* widget = Tappable(path, &why);
    if (!widget) {
        Log::Error("Scripted tap on '" + path + "': " + why);
        return false;
    }
    Vector2 centre = ui::EventSystem::ScreenCentre(*ui::RectTransform::Of(*widget));
    auto& input = Input::Of(world_);
    input.InjectDown(Input::kMousePointerId, centre);
    input.InjectUp(Input::kMousePointerId, centre);
    return true;
}

}  // namespace engine
