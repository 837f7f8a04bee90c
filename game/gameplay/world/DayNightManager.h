#pragma once

#include <memory>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class Map;

enum class Weather { NONE = -1, WIND = 0, RAIN = 1, FIRE = 2 };

// Sky settings of one phase or weather.
struct SkyboxParameter {
    float transition = 0;
    float exposure = 1;
    engine::Color tint{1, 1, 1, 1};
    bool isFog = false;
    float fogIntensity = 0;
};

// The world's clock and weather: day and night alternate on game-time timers, the weather is rolled every
// 120 s, and each change re-applies the light, the sky, the weather effects and the clouds over 2 s.
class DayNightManager : public Loomkit::MFBehaviour {
public:
    static constexpr float WEATHER_INTERVAL = 120.0f;
    static constexpr float LOOK_DURATION = 2.0f;

    void SetDay(bool first);
    void SetNight();
    void SetWeather();
    void ChangeWeather();
    void OnWeatherChanged();
    std::pair<Weather, bool> GetCurrentWeather() const;
    Weather weather() const { return _weather; }

    std::shared_ptr<engine::Material> skybox;
    engine::Color nightColor{0.3f, 0.35f, 0.6f, 1};
    engine::Color nightAmbientColor{0.2f, 0.22f, 0.4f, 1};
    float nightDuration = 60;
    SkyboxParameter nightParameter;
    float dayDuration = 120;
    engine::Color dayAmbientColor{0.8f, 0.8f, 0.8f, 1};
    engine::Ref<engine::GameObject> fxWind;
    SkyboxParameter dayParameter;
    SkyboxParameter rainParameter;
    engine::Color rainColor{0.6f, 0.65f, 0.75f, 1};
    engine::Ref<engine::GameObject> fxRain;
    SkyboxParameter fireParameter;
    engine::Color fireColor{1, 0.6f, 0.35f, 1};
    engine::Ref<engine::GameObject> fxFire;
    engine::Ref<engine::Light> sceneLight;
    engine::Ref<engine::ui::Image> iTransition;
    engine::Ref<engine::GameObject> cadran;
    Weather _weather = Weather::NONE;
    std::shared_ptr<engine::Material> _cloudMaterial;
    engine::Event<Weather, bool> onWeatherChanged;

protected:
    void Start() override;

private:
    bool MapIsNight() const;
    void Fade();
    void TurnDial(float halfDuration);
    void ShareCloudMaterial();

    engine::Ref<Map> _cloudMap;
};

}  // namespace Mirafen
