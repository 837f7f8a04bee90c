/*
 * Checks vibration requests, records the accepted ones in a service of the current world and plays
 * them on a rumble device if one is found. Recording comes before the device lookup, so the record
 * does not depend on the hardware. The record belongs to a world, while the device handle is
 * shared by the whole process.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct HapticsRecord : Service {
    std::vector<Haptics::Request> requests;
};

// Rumble strength and length standing in for each preset on a plain rumble motor.
struct Rumble {
    float strength;
    Uint32 ms;
};
// Indexed by preset number, so the order must follow HapticPreset: HeavyImpact is 6 and plays at
// strength 1.00 for 45 ms. If kPresetCount grows without a new row, the added preset gets zero
// strength and length.
constexpr Rumble kPresetRumble[Haptics::kPresetCount] = {
    {0.25f, 10}, {0.55f, 40}, {0.70f, 60}, {0.90f, 80}, {0.35f, 20},
    {0.60f, 30}, {1.00f, 45}, {0.85f, 15}, {0.40f, 40},
};

struct Device {
    bool probed = false;
    SDL_Haptic* haptic = nullptr;
};

Device& device() {
    static Device d;
    return d;
}

// Looks for a rumble device once. The subsystem may be shut down later by SDL_Quit; the handle is
// then dropped.
SDL_Haptic* Rumbler() {
    Device& d = device();
    if (d.probed) {
        // probed stays true after the handle is dropped, so no new search follows in this process.
        if (d.haptic && !SDL_WasInit(SDL_INIT_HAPTIC)) d.haptic = nullptr;
        return d.haptic;
    }
    // Set before the search, so a failed search also counts and later requests do not repeat it.
    d.probed = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    // Stops at the first device that supports rumble and starts it; devices that open but fail
    // this test are closed again.
    for (int i = 0; i < SDL_NumHaptics() && !d.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            d.haptic = h;
        else
            SDL_HapticClose(h);
    }
    // The subsystem stays up only while a device is kept, because the handle depends on it.
    if (d.haptic)
        Log::Info(std::string("Haptics: playing through '") + SDL_HapticName(SDL_HapticIndex(d.haptic)) +
                  "'");
    else
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return d.haptic;
}

void Record(const Haptics::Request& r) {
    // Without a world nothing is recorded, but the rumble can still play.
    if (World::Exists()) World::Current().GetService<HapticsRecord>().requests.push_back(r);
}

int64_t CurrentFrame() {
    return World::Exists() ? World::Current().timeState().frame : 0;
}

}  // namespace

void Haptics::PlayPreset(int preset) {
    if (preset < 0 || preset >= kPresetCount) {
        Log::Warning("Haptics: no preset " + std::to_string(preset) + " (presets are 0 to 8)");
        return;
    }
    Record({preset, 0.f, 0.f, 0.f, CurrentFrame()});
    if (SDL_Haptic* h = Rumbler())
        SDL_HapticRumblePlay(h, kPresetRumble[preset].strength, kPresetRumble[preset].ms);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
    // The finite tests are needed beside the sign tests, because NaN < 0 is false and infinity is
    // not negative; either would reach the conversion to milliseconds.
    if (!std::isfinite(amplitude) || !std::isfinite(frequency) || !std::isfinite(duration) ||
        amplitude < 0.f || frequency < 0.f || duration < 0.f) {
        Log::Warning("Haptics: refused a constant vibration of amplitude " + FormatNumber(amplitude) +
                     ", frequency " + FormatNumber(frequency) + ", duration " + FormatNumber(duration));
        return;
    }
    if (amplitude > 1.f) {
        Log::Warning("Haptics: amplitude " + FormatNumber(amplitude) + " is above 1; playing at 1");
        // Clamped before recording, so the record holds the strength that is played.
        amplitude = 1.f;
    }
    // The record keeps seconds, while SDL takes whole milliseconds: 0.25 becomes 250.
    Record({kConstant, amplitude, frequency, duration, CurrentFrame()});
    // A rumble motor has no frequency control: only strength and length carry over.
    if (SDL_Haptic* h = Rumbler())
        SDL_HapticRumblePlay(h, amplitude, static_cast<Uint32>(std::lround(duration * 1000.f)));
}

const std::vector<Haptics::Request>& Haptics::requests() {
    static const std::vector<Request> none;
    if (!World::Exists()) return none;
    auto* record = World::Current().FindService<HapticsRecord>();
    // The reference is to the live list, so a later request can invalidate iterators into it.
    // Without a record the shared empty list is returned.
    return record ? record->requests : none;
}

void Haptics::ClearRequests() {
    if (!World::Exists()) return;
    if (auto* record = World::Current().FindService<HapticsRecord>()) record->requests.clear();
}

bool Haptics::hasDevice() {
    return Rumbler() != nullptr;
}

}  // namespace engine
