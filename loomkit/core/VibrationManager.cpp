/*
 * Turns a vibration request into one haptics call, provided the configuration and the saved player
 * choice allow it and its key is not still throttled. The named presets and the strength-picked
 * impact go through Preset, while the custom vibration goes straight to _VibrationCheck. That
 * method alone calls _Vibration, which records the key's next allowed time and then plays. A
 * request that is turned down is dropped silently: it is neither queued nor reported to the
 * caller.
 */
#include "loomkit/core/VibrationManager.h"

#include "engine/content/Enum.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(VibrationManager, -15);

namespace {
// Throttle keys carry the preset's name; the names are registered here unless the platform already has.
const bool kPresetNames [[maybe_unused]] = [] {
    using enum engine::HapticPreset;
    if (!engine::EnumRegistry::Find(typeid(engine::HapticPreset)))
        engine::EnumRegistry::Register<engine::HapticPreset>(
            "HapticPreset",
            "Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, "
            "SoftImpact",
            {Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
             SoftImpact});
    // The value itself carries nothing; the constant exists so that the registration runs during
    // static initialisation.
    return true;
}();
}  // namespace

void VibrationManager::Awake() {
    if (MFManager* hub = mfManager()) hub->SetVibrationManager(this);
}

void VibrationManager::Selection(float delta, std::string_view key) {
    Preset(engine::HapticPreset::Selection, delta, key);
}
void VibrationManager::Success(float delta, std::string_view key) {
    Preset(engine::HapticPreset::Success, delta, key);
}
void VibrationManager::Warning(float delta, std::string_view key) {
    Preset(engine::HapticPreset::Warning, delta, key);
}
void VibrationManager::Failure(float delta, std::string_view key) {
    Preset(engine::HapticPreset::Failure, delta, key);
}
void VibrationManager::LightImpact(float delta, std::string_view key) {
    Preset(engine::HapticPreset::LightImpact, delta, key);
}
void VibrationManager::MediumImpact(float delta, std::string_view key) {
    Preset(engine::HapticPreset::MediumImpact, delta, key);
}
void VibrationManager::HeavyImpact(float delta, std::string_view key) {
    Preset(engine::HapticPreset::HeavyImpact, delta, key);
}
void VibrationManager::RigidImpact(float delta, std::string_view key) {
    Preset(engine::HapticPreset::RigidImpact, delta, key);
}
void VibrationManager::SoftImpact(float delta, std::string_view key) {
    Preset(engine::HapticPreset::SoftImpact, delta, key);
}

void VibrationManager::CustomVibration(float amplitude, float frequency, float duration, float delta,
                                       std::string_view key) {
    _VibrationCheck(engine::Haptics::kConstant, delta, key, amplitude, frequency, duration);
}

// Both bounds are strict: exactly 0.66 gives a medium impact and exactly 0.33 a light one. The
// chosen preset also names the throttle key, so a light impact does not hold back a medium one
// with the same key.
void VibrationManager::SmartImpact(float impact, float delta, std::string_view key) {
    if (impact > 0.66f)
        HeavyImpact(delta, key);
    else if (impact > 0.33f)
        MediumImpact(delta, key);
    else
        LightImpact(delta, key);
}

void VibrationManager::Preset(engine::HapticPreset preset, float delta, std::string_view key) {
    _VibrationCheck(static_cast<int>(preset), delta, key);
}

void VibrationManager::_VibrationCheck(int type, float delta, std::string_view key, float amplitude,
                                       float frequency, float duration) {
    MFManager* hub = mfManager();
    if (!hub || !hub->mfConfig || !hub->mfConfig->Vibration) return;
    MFDataManager* data = hub->dataManager();
    if (!data || !data->GetVibration()) return;
    // Success with key "menu" is throttled as "Success-menu", apart from Warning with the same
    // key. Custom vibrations have no such prefix, so those left at the default key share one
    // interval.
    std::string throttleKey =
        type == engine::Haptics::kConstant
            ? std::string(key)
            : engine::EnumName(static_cast<engine::HapticPreset>(type)) + "-" + std::string(key);
    auto it = _vibrations.find(throttleKey);
    // A play at time 10 with delta 0.03 blocks its key until 10.03. A refused request leaves the
    // stored time alone, so rapid requests cannot push the next play further away.
    if (it != _vibrations.end() && engine::Time::time() < it->second) return;
    _Vibration(type, delta, throttleKey, amplitude, frequency, duration);
}

void VibrationManager::_Vibration(int type, float delta, std::string_view key, float amplitude,
                                  float frequency, float duration) {
    // The interval is set by the play that goes out, not by the later request tested against it.
    _vibrations[std::string(key)] = engine::Time::time() + delta;
    if (type == engine::Haptics::kConstant)
        engine::Haptics::PlayConstant(amplitude, frequency, duration);
    else
        engine::Haptics::PlayPreset(type);
}

}  // namespace Mirafen::Loomkit
