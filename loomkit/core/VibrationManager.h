#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Haptics.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// The SDK's front to the haptics library: preset buzzes, a constant vibration and a strength-picked impact,
// each allowed by the configuration and the player's saved choice and throttled per key on game time.
class VibrationManager : public BaseManager {
public:
    void Selection(float delta = 0.03f, std::string_view key = "");
    void Success(float delta = 0.03f, std::string_view key = "");
    void Warning(float delta = 0.03f, std::string_view key = "");
    void Failure(float delta = 0.03f, std::string_view key = "");
    void LightImpact(float delta = 0.03f, std::string_view key = "");
    void MediumImpact(float delta = 0.03f, std::string_view key = "");
    void HeavyImpact(float delta = 0.03f, std::string_view key = "");
    void RigidImpact(float delta = 0.03f, std::string_view key = "");
    void SoftImpact(float delta = 0.03f, std::string_view key = "");
    // The throttle key is `key` as given.
    void CustomVibration(float amplitude, float frequency, float duration, float delta = 0.03f,
                         std::string_view key = "");
    // Heavy above 0.66, medium above 0.33, light otherwise.
    void SmartImpact(float impact, float delta = 0.03f, std::string_view key = "");

protected:
    void Awake() override;

private:
    void Preset(engine::HapticPreset preset, float delta, std::string_view key);
    void _VibrationCheck(int type, float delta, std::string_view key, float amplitude = 0,
                         float frequency = 0, float duration = 0);
    void _Vibration(int type, float delta, std::string_view key, float amplitude, float frequency,
                    float duration);

    std::unordered_map<std::string, float> _vibrations;
};

}  // namespace Mirafen::Loomkit
