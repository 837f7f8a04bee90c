/*
 * Drives the day and night manager through scripted weather rolls and stepped time, and checks the
 * resulting light, sky, clouds, effects, cover and dial. SetUp builds a map and a configured
 * manager but runs no frame; Start queues a roll and takes the first step, on which the manager
 * begins. Weather and night changes arrive in `events` through a listener, and colours are read
 * about two seconds later, once their blends have ended.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/gameplay/world/DayNightManager.h"
#include "tests/game/gameplay/WorldFixture.h"

namespace game_test {
namespace {

using Mirafen::DayNightManager;
using Mirafen::Weather;

// Alpha is not compared.
void ExpectColor(const engine::Color& actual, const engine::Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3) << what;
}

// Holds a bare world with one map and one manager, whose settings a test may still change until it
// calls Start.
class DayNight : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        map = BuildMap(0);
        ASSERT_NE(map, nullptr);
        // The map's pairs draw from the scripted generator when they start and look for the screens'
        // catalogue, which this bare world lacks; the weather's draws are the ones under test here.
        if (engine::Transform* pairs = map->transform().Find("Pairs"))
            engine::World::Current().DestroyImmediate(&pairs->gameObject());
        engine::GameObject* root = engine::GameObject::Create("DayNightManager");
        manager = root->AddComponent<DayNightManager>();
        // Short phases let one test pass through a day and a night; tests about weather raise both
        // to 1000 so that no change of phase adds events.
        manager->dayDuration = 10;
        manager->nightDuration = 6;
        manager->nightColor = {0.1f, 0.1f, 0.4f, 1};
        manager->nightAmbientColor = {0.05f, 0.05f, 0.2f, 1};
        manager->dayAmbientColor = {0.8f, 0.8f, 0.7f, 1};
        manager->rainColor = {0.5f, 0.6f, 0.7f, 1};
        manager->fireColor = {1, 0.5f, 0.2f, 1};
        // The four parameter sets differ in each of their numbers, so a value read from the skybox
        // tells which set was applied.
        manager->dayParameter = {0.0f, 1.0f, {0.5f, 0.6f, 0.7f, 1}, false, 0.0f};
        manager->nightParameter = {1.0f, 0.4f, {0.1f, 0.1f, 0.3f, 1}, false, 0.2f};
        manager->rainParameter = {0.3f, 0.8f, {0.4f, 0.4f, 0.5f, 1}, false, 0.5f};
        manager->fireParameter = {0.2f, 1.2f, {0.9f, 0.5f, 0.3f, 1}, false, 0.1f};
        manager->fxWind = engine::GameObject::Create("Wind", &root->transform());
        manager->fxRain = engine::GameObject::Create("Rain", &root->transform());
        manager->fxFire = engine::GameObject::Create("Fire", &root->transform());
        manager->sceneLight =
            engine::GameObject::Create("Sun", &root->transform())->AddComponent<engine::Light>();
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
        cover = engine::ui::CreateImage("Cover", &canvas->transform(), engine::Color(0, 0, 0, 0));
        // The cover starts hidden, so finding it active later means that a fade has begun.
        cover->gameObject().SetActive(false);
        manager->iTransition = cover;
        engine::GameObject* dialHolder = engine::GameObject::Create("DialHolder");
        // The dial's holder starts inactive to show that the manager switches it on.
        dialHolder->SetActive(false);
        manager->cadran = engine::GameObject::Create("Dial", &dialHolder->transform());
        game->dayNightManager = manager;
        // Listening begins before the first frame, so the first roll is recorded too.
        manager->onWeatherChanged.Add([this](Weather w, bool night) { events.push_back({w, night}); });
    }

    // The first frame starts the manager; its first weather roll is `roll`.
    void Start(int roll) {
        // The roll must be queued before the step that draws it. A roll of 0 gives WIND, 1 gives
        // RAIN and 2 gives FIRE.
        ScriptRandom().Push(roll);
        Step();
    }
    const engine::Material& clouds() const {
        // The search includes inactive objects, because fire hides the clouds while their tint is
        // still checked.
        return *map->clouds->GetComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial();
    }

    struct Change {
        Weather weather;
        bool night;
        // Lets whole event lists be compared in one expectation.
        bool operator==(const Change& o) const { return weather == o.weather && night == o.night; }
    };
    Mirafen::Map* map = nullptr;
    DayNightManager* manager = nullptr;
    engine::ui::Image* cover = nullptr;
    std::vector<Change> events;
};

TEST_F(DayNight, TheFirstRollAppliesTheLookWithoutAFade) {
    Start(1);
    EXPECT_EQ(manager->weather(), Weather::RAIN);
    EXPECT_EQ(events, (std::vector<Change>{{Weather::RAIN, false}}));
    // Effects, dial and night props are already right after a single frame, and the cover stays
    // hidden.
    EXPECT_TRUE(manager->fxRain->activeSelf());
    EXPECT_FALSE(manager->fxWind->activeSelf());
    EXPECT_TRUE(manager->cadran->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_FALSE(map->isNight());
    for (auto& prop : map->nightProps)
        EXPECT_FALSE(prop->activeSelf());
    // The light, clouds and ambient colour are given 2.1 seconds to reach their targets.
    StepSeconds(2.1);
    ExpectColor(manager->sceneLight->color(), manager->rainColor, "light");
    ExpectColor(clouds().color(), manager->rainColor, "clouds");
    ExpectColor(engine::RenderSettings::Current().ambientLight(), manager->dayAmbientColor, "ambient");
    EXPECT_NEAR(manager->skybox->GetFloat("_Exposure"), manager->rainParameter.exposure, 1e-4);
    EXPECT_NEAR(manager->skybox->GetFloat("_FogIntensity"), manager->rainParameter.fogIntensity, 1e-4);
    EXPECT_EQ(engine::RenderSettings::Current().skybox(), manager->skybox);
}

TEST_F(DayNight, TheWeatherIsRolledEveryTwoMinutesAndAnEqualRollChangesNothing) {
    manager->dayDuration = manager->nightDuration = 1000;
    Start(0);
    ASSERT_EQ(events.size(), 1u);
    // Queues the second and third rolls, due at 120 and 240 seconds.
    ScriptRandom().Push(0).Push(2);
    StepSeconds(119.9);
    EXPECT_EQ(events.size(), 1u);
    StepSeconds(0.2);  // the second roll draws WIND again
    // The equal roll was drawn but raised no event, so the count stays at one.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(manager->weather(), Weather::WIND);
    StepSeconds(120);
    EXPECT_EQ(manager->weather(), Weather::FIRE);
    EXPECT_EQ(events.back(), (Change{Weather::FIRE, false}));
}

TEST_F(DayNight, NightFallsAfterTheDayUnderAFadeAndTheDialTurns) {
    // StepSeconds counts unscaled time, so at half speed each game second takes two stepped ones.
    engine::Time::SetTimeScale(0.5f);
    Start(0);
    StepSeconds(19.9);  // ten seconds of game time at half speed
    EXPECT_FALSE(map->isNight());
    // Stepping frame by frame absorbs rounding around the ten-second mark and stops on the frame
    // where night falls, which the fade timings below count from.
    for (int frame = 0; frame < 12 && !map->isNight(); ++frame)
        Step();
    ASSERT_TRUE(map->isNight());
    for (auto& prop : map->nightProps)
        EXPECT_TRUE(prop->activeSelf());
    // Nightfall raises an event of its own although the weather is still WIND.
    EXPECT_EQ(events.back(), (Change{Weather::WIND, true}));
    EXPECT_TRUE(cover->gameObject().activeSelf());
    EXPECT_NEAR(manager->cadran->transform().localEulerAngles().z, 180, 1);

    // The cover, in game time from the change: in over 0.5 s, held 1 s, out over 0.5 s, gone 1 s later.
    StepSeconds(0.5);
    EXPECT_NEAR(cover->color().a, 0.5f, 0.05f);
    StepSeconds(1.5);
    EXPECT_NEAR(cover->color().a, 1.0f, 1e-3);
    StepSeconds(1.5);
    EXPECT_NEAR(cover->color().a, 0.5f, 0.05f);
    StepSeconds(2.4);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(cover->gameObject().activeSelf());

    // The steps above already used 6.1 of the night's 12 stepped seconds. This one stops 0.1 short
    // of the end.
    StepSeconds(12 - 0.2 - 2.4 - 1.5 - 1.5 - 0.5 - 0.1);  // six seconds of night
    EXPECT_TRUE(map->isNight());
    for (int frame = 0; frame < 18 && map->isNight(); ++frame)
        Step();
    EXPECT_FALSE(map->isNight());
    float z = manager->cadran->transform().localEulerAngles().z;
    // An angle just below 360 is as near to zero as one just above 0: 359.5 counts as 0.5 away.
    EXPECT_NEAR(std::min(z, 360 - z), 0, 1) << z;
}

TEST_F(DayNight, TheLookFollowsTheWeatherAndTheNight) {
    struct Case {
        Weather weather;
        bool night;
        const char* fx;
        bool cloudsShown;
    };
    Case cases[] = {{Weather::NONE, false, nullptr, true}, {Weather::WIND, false, "Wind", true},
                    {Weather::RAIN, false, "Rain", true},  {Weather::FIRE, false, "Fire", false},
                    {Weather::FIRE, true, "Fire", false},  {Weather::RAIN, true, "Rain", true}};
    manager->dayDuration = manager->nightDuration = 1000;
    Start(0);
    for (const Case& c : cases) {
        // Sets the night and the weather directly instead of waiting for rolls. The six cases take
        // 12.6 seconds in all, well before the next roll at 120.
        map->SetNight(c.night, false);
        manager->_weather = c.weather;
        manager->ChangeWeather();
        StepSeconds(2.1);
        const char* label = c.fx ? c.fx : "none";
        // With no effect named, all three must be off.
        for (auto* fx : {manager->fxWind.get(), manager->fxRain.get(), manager->fxFire.get()})
            EXPECT_EQ(fx->activeSelf(), c.fx && fx->name() == c.fx) << label << " " << fx->name();
        EXPECT_EQ(map->clouds->activeSelf(), c.cloudsShown) << label;
        // Night takes precedence over the weather for the light and the sky, so fire at night uses
        // the night colour.
        engine::Color light = c.night                      ? manager->nightColor
                              : c.weather == Weather::RAIN ? manager->rainColor
                              : c.weather == Weather::FIRE ? manager->fireColor
                                                           : engine::Color::white();
        ExpectColor(manager->sceneLight->color(), light, label);
        // The clouds' tint depends on rain alone, so they keep the rain colour at night too.
        ExpectColor(clouds().color(),
                    c.weather == Weather::RAIN ? manager->rainColor : engine::Color::white(), label);
        EXPECT_NEAR(engine::RenderSettings::Current().ambientIntensity(), c.night ? 0.6f : 1.0f, 1e-3)
            << label;
        const Mirafen::SkyboxParameter& sky = c.night                      ? manager->nightParameter
                                              : c.weather == Weather::RAIN ? manager->rainParameter
                                              : c.weather == Weather::FIRE ? manager->fireParameter
                                                                           : manager->dayParameter;
        EXPECT_NEAR(manager->skybox->GetFloat("_CubemapTransition"), sky.transition, 1e-3) << label;
        EXPECT_EQ(events.back(), (Change{c.weather, c.night})) << label;
    }
}

TEST_F(DayNight, WindTurnsTheCloudsOnAndOn) {
    manager->dayDuration = manager->nightDuration = 1000;
    Start(0);
    // Ninety seconds end before the next roll, so the wind blows throughout; 270 degrees fits a
    // turn of three degrees a second.
    StepSeconds(90);
    EXPECT_NEAR(map->clouds->transform().localEulerAngles().y, 270, 1);
}

TEST_F(DayNight, ARebuiltMapsCloudsTakeTheWeathersTint) {
    manager->dayDuration = manager->nightDuration = 1000;
    Start(1);
    engine::World::Current().DestroyImmediate(&map->gameObject());
    // The pointer is replaced because clouds() reads through it and the old map is destroyed.
    map = BuildMap(3);
    manager->ChangeWeather();
    // No step runs after ChangeWeather, so the new clouds must already have the manager's own
    // material and its rain tint.
    EXPECT_EQ(map->clouds->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial(),
              manager->_cloudMaterial);
    ExpectColor(clouds().color(), manager->rainColor, "clouds");
}

}  // namespace
}  // namespace game_test
