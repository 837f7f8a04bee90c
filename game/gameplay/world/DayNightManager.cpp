/*
 * Drives the day and night cycle and the weather, and blends the scene's look to match. Two timers
 * run side by side: SetDay and SetNight schedule each other, while SetWeather rolls at a fixed
 * interval. Both lead to ChangeWeather, which rebuilds the whole look from _weather and the map's
 * night flag and then notifies listeners. The night flag lives on the current map, so it has to be
 * set before ChangeWeather runs; with no map the look is that of day.
 */
#include "game/gameplay/world/DayNightManager.h"

#include "engine/content/Enum.h"
#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/world/Map.h"

namespace Mirafen {

ENGINE_REGISTER_ENUM(Weather, NONE, WIND, RAIN, FIRE);
ENGINE_REGISTER_COMPONENT(DayNightManager, 0);
ENGINE_REFLECT(SkyboxParameter, ENGINE_FIELD(transition), ENGINE_FIELD(exposure), ENGINE_FIELD(tint),
               ENGINE_FIELD(isFog), ENGINE_FIELD(fogIntensity));
ENGINE_REFLECT(DayNightManager, ENGINE_FIELD(nightColor), ENGINE_FIELD(nightAmbientColor),
               ENGINE_FIELD(nightDuration), ENGINE_FIELD(nightParameter), ENGINE_FIELD(dayDuration),
               ENGINE_FIELD(dayAmbientColor), ENGINE_FIELD(fxWind), ENGINE_FIELD(dayParameter),
               ENGINE_FIELD(rainParameter), ENGINE_FIELD(rainColor), ENGINE_FIELD(fxRain),
               ENGINE_FIELD(fireParameter), ENGINE_FIELD(fireColor), ENGINE_FIELD(fxFire),
               ENGINE_FIELD(sceneLight), ENGINE_FIELD(iTransition), ENGINE_FIELD(cadran));

namespace {
using engine::tween::Ease;

Map* CurrentMap() {
    Game* game = Loomkit::MFBehaviour::GAME;
    return game ? game->map.get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

void TweenSkyColor(const std::shared_ptr<engine::Material>& m, const char* name, const engine::Color& to,
                   const engine::Object* owner) {
    // The lambdas hold a plain pointer, so the tween does not keep the material alive by itself.
    // The getter makes the blend start from whatever value is showing, even halfway through an
    // earlier change.
    engine::Material* mat = m.get();
    engine::tween::To<engine::Color>([mat, name] { return mat->GetColor(name); },
                                     [mat, name](engine::Color v) { mat->SetColor(name, v); }, to,
                                     DayNightManager::LOOK_DURATION)
        .SetTarget(mat, owner);
}

void TweenSkyFloat(const std::shared_ptr<engine::Material>& m, const char* name, float to,
                   const engine::Object* owner) {
    engine::Material* mat = m.get();
    engine::tween::To<float>([mat, name] { return mat->GetFloat(name); },
                             [mat, name](float v) { mat->SetFloat(name, v); }, to,
                             DayNightManager::LOOK_DURATION)
        .SetTarget(mat, owner);
}
}  // namespace

void DayNightManager::Start() {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    // The tweens write into this material, so a copy is used to leave the scene's original skybox
    // unchanged.
    skybox = settings.skybox() ? engine::Material::Copy(*settings.skybox())
                               : engine::Material::Create("Skybox/Blend");
    settings.SetSkybox(skybox);

    Map* map = CurrentMap();
    if (map && map->clouds) {
        auto renderers = map->clouds->GetComponentsInChildren<engine::MeshRenderer>(false);
        if (!renderers.empty() && renderers.front()->sharedMaterial())
            _cloudMaterial = engine::Material::Copy(*renderers.front()->sharedMaterial());
    }
    ShareCloudMaterial();

    // The first day skips the cover and the look change; SetWeather below supplies the first look.
    // _weather starts as NONE, which a roll from 0 upwards cannot give, so that first roll always
    // counts as a change.
    SetDay(true);
    if (cadran && cadran->transform().parent()) cadran->transform().parent()->gameObject().SetActive(true);
    SetWeather();
    InvokeRepeating(WEATHER_INTERVAL, WEATHER_INTERVAL, [this] { SetWeather(); });
}

bool DayNightManager::MapIsNight() const {
    Map* map = CurrentMap();
    return map && map->isNight();
}

void DayNightManager::SetDay(bool first) {
    // Has to come before ChangeWeather, which reads the flag back through MapIsNight and would
    // otherwise apply the look of the phase that just ended.
    if (Map* map = CurrentMap()) map->SetNight(false, first);
    if (!first) {
        ChangeWeather();
        Fade();
    }
    TurnDial(dayDuration / 2);
    // A one-shot timer, as in SetNight, so each phase sets its own length: with the defaults 120 s
    // of day and 60 s of night make a 180 s cycle.
    InvokeCallback(
        dayDuration, [this] { SetNight(); }, false);
}

void DayNightManager::SetNight() {
    if (Map* map = CurrentMap()) map->SetNight(true, false);
    ChangeWeather();
    Fade();
    TurnDial(nightDuration / 2);
    InvokeCallback(
        nightDuration, [this] { SetDay(false); }, false);
}

// Covers the screen in steps: 0.5 s to opaque, 1 s held, 0.5 s back to clear, then 1 s more before
// the image is switched off, 3 s in total. The look change starts at the same moment and runs
// partly behind the cover.
void DayNightManager::Fade() {
    engine::ui::Image* cover = iTransition.get();
    if (!cover) return;
    cover->gameObject().SetActive(true);
    auto getter = [cover] { return cover->color(); };
    auto setter = [cover](engine::Color c) { cover->SetColor(c); };
    engine::tween::ToAlpha(getter, setter, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetTarget(cover)
        .OnComplete([this, cover, getter, setter] {
            engine::tween::ToAlpha(getter, setter, 0, 0.5f)
                .SetEase(Ease::Linear)
                .SetDelay(1)
                .SetTarget(cover)
                .OnComplete([this, cover] {
                    // The image may be destroyed during the last second, so the callback checks a
                    // Ref instead of using the plain pointer.
                    engine::Ref<engine::ui::Image> weak(cover);
                    InvokeCallback(
                        1,
                        [weak] {
                            if (weak) weak->gameObject().SetActive(false);
                        },
                        false);
                });
        });
}

void DayNightManager::TurnDial(float halfDuration) {
    if (!cadran) return;
    engine::Transform& dial = cadran->transform();
    // Each phase turns the dial by two quarters, so day plus night make one full circle. The angle
    // is read when a quarter starts, letting the second go on from where the first ended. With a
    // 120 s day each quarter takes 60 s.
    auto quarterTurn = [&dial, halfDuration] {
        engine::Vector3 e = dial.localEulerAngles();
        return engine::tween::RotateLocal(dial, engine::Vector3(0, 0, e.z - 90), halfDuration,
                                          engine::tween::RotateMode::Beyond360)
            .SetEase(Ease::Linear);
    };
    quarterTurn().OnComplete([quarterTurn] { quarterTurn(); });
}

// Maps built after the first take the same cloud material, so the weather tints every map's clouds.
void DayNightManager::ShareCloudMaterial() {
    Map* map = CurrentMap();
    // _cloudMap remembers the last map handled, so its renderers are walked once and not at every
    // weather change.
    if (!_cloudMaterial || !map || _cloudMap == map) return;
    _cloudMap = map;
    if (map->clouds)
        for (engine::MeshRenderer* r : map->clouds->GetComponentsInChildren<engine::MeshRenderer>(true))
            r->SetSharedMaterial(_cloudMaterial);
}

void DayNightManager::SetWeather() {
    auto roll = static_cast<Weather>(engine::Random::Range(0, 3));
    // Rolling the same weather again leaves everything as it is, so a weather can last for several
    // intervals: RAIN rolled twice in a row stays for 240 s.
    if (roll == _weather) return;
    _weather = roll;
    ChangeWeather();
}

void DayNightManager::ChangeWeather() {
    SetActive(fxWind, false);
    SetActive(fxFire, false);
    SetActive(fxRain, false);
    ShareCloudMaterial();
    Map* map = CurrentMap();
    engine::GameObject* cloudObject = map ? map->clouds.get() : nullptr;
    if (cloudObject) {
        // Stops the endless turn started by WIND; otherwise it would carry on into the next
        // weather, or a second turn would be added when WIND is applied again at nightfall.
        engine::tween::Kill(cloudObject->transform(), false);
        // FIRE hides the clouds, so they are shown again before the new weather decides.
        cloudObject->SetActive(true);
    }
    if (_cloudMaterial) _cloudMaterial->SetColor(engine::Color::white());

    const SkyboxParameter* sky = &dayParameter;
    engine::Color light = engine::Color::white();
    switch (_weather) {
        case Weather::FIRE:
            SetActive(fxFire, true);
            sky = &fireParameter;
            light = fireColor;
            if (cloudObject) cloudObject->SetActive(false);
            break;
        case Weather::RAIN:
            SetActive(fxRain, true);
            sky = &rainParameter;
            light = rainColor;
            if (_cloudMaterial) _cloudMaterial->SetColor(rainColor);
            break;
        case Weather::WIND:
            sky = &dayParameter;
            SetActive(fxWind, true);
            // Each loop adds another half turn to the last, giving a steady 3 degrees per second
            // without a jump back.
            if (cloudObject)
                engine::tween::RotateLocal(cloudObject->transform(), engine::Vector3(0, 180, 0), 60,
                                           engine::tween::RotateMode::Beyond360)
                    .SetLoops(-1, engine::tween::LoopType::Incremental)
                    .SetEase(Ease::Linear);
            break;
        case Weather::NONE:
            break;
    }

    engine::Color ambient = dayAmbientColor;
    float ambientIntensity = 1;
    // Placed after the switch so that night wins over the weather's light and sky, while its
    // effects and cloud tint stay. Rain at night keeps fxRain and rainColor on the clouds but uses
    // nightColor and nightParameter.
    if (MapIsNight()) {
        light = nightColor;
        ambient = nightAmbientColor;
        ambientIntensity = 0.6f;
        sky = &nightParameter;
    }

    if (engine::Light* l = sceneLight.get()) {
        engine::tween::Kill(*l, false);
        engine::tween::To<engine::Color>([l] { return l->color(); }, [l](engine::Color c) { l->SetColor(c); },
                                         light, LOOK_DURATION)
            .SetTarget(l);
    }
    engine::RenderSettings* settings = &engine::RenderSettings::Current();
    engine::tween::To<float>([settings] { return settings->ambientIntensity(); },
                             [settings](float v) { settings->SetAmbientIntensity(v); }, ambientIntensity,
                             LOOK_DURATION)
        .SetTarget(settings, this);
    engine::tween::To<engine::Color>([settings] { return settings->ambientLight(); },
                                     [settings](engine::Color c) { settings->SetAmbientLight(c); }, ambient,
                                     LOOK_DURATION)
        .SetTarget(settings, this);
    if (skybox) {
        TweenSkyColor(skybox, "_TintColor", sky->tint, this);
        TweenSkyFloat(skybox, "_Exposure", sky->exposure, this);
        TweenSkyFloat(skybox, "_CubemapTransition", sky->transition, this);
        if (skybox->GetFloat("_FogIntensity") != sky->fogIntensity)
            TweenSkyFloat(skybox, "_FogIntensity", sky->fogIntensity, this);
    }
    // Listeners hear of day and night changes too, not just new weather, and they are called while
    // the blends are only starting.
    OnWeatherChanged();
}

void DayNightManager::OnWeatherChanged() {
    onWeatherChanged.Invoke(_weather, MapIsNight());
}

std::pair<Weather, bool> DayNightManager::GetCurrentWeather() const {
    return {_weather, MapIsNight()};
}

}  // namespace Mirafen
