/*
 * Holds the on-screen keyboard as plain state: a text, options and a status that starts as
 * Visible. Open stores the keyboard in a service of the current world and shares it with the
 * caller, current() hands it out while it is active, and Finish ends it.
 */
#include "engine/platform/TouchScreenKeyboard.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The keyboard belongs to the world, so a test world never sees another one's keyboard.
struct KeyboardState : Service {
    std::shared_ptr<TouchScreenKeyboard> open;
};

// Cuts UTF-8 text after `limit` characters; continuation bytes never start a character.
void CutToCharacters(std::string& text, int limit) {
    if (limit <= 0) return;
    int count = 0;
    // With limit 2, "aéb" counts 'a' at byte 0 and 'é' at byte 1, skips byte 2 and cuts at byte 3,
    // so no character is split.
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == limit) {
            text.resize(i);
            return;
        }
        ++count;
    }
}

}  // namespace

TouchScreenKeyboard::TouchScreenKeyboard(std::string text, Options options) : options_(std::move(options)) {
    // Needs options_ to be set already, as the limit is read from it.
    SetText(std::move(text));
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, Options options) {
    if (!World::Exists()) {
        Log::Warning("TouchScreenKeyboard: no world is running; the keyboard does not open");
        return nullptr;
    }
    auto& state = World::Current().GetService<KeyboardState>();
    // Callers that still hold the earlier keyboard see LostFocus on it.
    if (state.open && state.open->active()) state.open->Finish(Status::LostFocus);
    state.open = std::make_shared<TouchScreenKeyboard>(std::move(text), std::move(options));
    return state.open;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text) {
    return Open(std::move(text), Options{});
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() {
    if (!World::Exists()) return nullptr;
    auto* state = World::Current().FindService<KeyboardState>();
    if (!state || !state->open || !state->open->active()) return nullptr;
    return state->open;
}

void TouchScreenKeyboard::SetText(std::string text) {
    CutToCharacters(text, options_.characterLimit);
    text_ = std::move(text);
}

void TouchScreenKeyboard::Finish(Status status) {
    // The first final status stays; later calls change nothing.
    if (!active() || status == Status::Visible) return;
    status_ = status;
}

}  // namespace engine
