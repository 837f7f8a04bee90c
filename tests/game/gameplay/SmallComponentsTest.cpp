/*
 * Tests two small components on objects built by hand: one turns its object toward a target, the
 * other scrolls a texture with game time. Most cases run in the empty world; only the fallback to
 * the player loads the game scene. Where a component reads its fields as it wakes, the object is
 * switched off, filled in and switched on again.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/world/SmallComponents.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using SmallComponents = GameSceneFixture;

// Gives the unsigned angle in degrees still to turn: 0 means facing the target, and the side is
// not told.
float YawTo(const engine::Transform& t, const engine::Vector3& target) {
    engine::Vector3 forward = t.forward();
    return engine::Vec3::Angle(forward, target - t.position());
}

TEST_F(SmallComponents, RotateTowardTurnsAtMostItsSpeedEachFrame) {
    struct Case {
        float speed;
        float left;
    };
    // The turner starts 90 degrees off, as the case with speed 0 shows. One frame at speed 30
    // leaves 60, and 120 stops at 0 instead of overshooting. Speed is thus degrees per frame, not
    // per second.
    for (Case c : {Case{30, 60}, Case{90, 0}, Case{120, 0}, Case{0, 90}}) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->transform().SetPosition(engine::Vector3(10, 0, 0));
        engine::GameObject* turner = engine::GameObject::Create("Turner");
        auto* rotate = turner->AddComponent<Mirafen::RotateToward>();
        rotate->target = &target->transform();
        rotate->rotationSpeed = c.speed;
        Step();  // starts and turns once
        EXPECT_NEAR(YawTo(turner->transform(), engine::Vector3(10, 0, 0)), c.left, 0.05) << c.speed;
        engine::World::Current().DestroyImmediate(turner);
        engine::World::Current().DestroyImmediate(target);
    }
}

TEST_F(SmallComponents, RotateTowardATargetOnItselfStaysPut) {
    engine::GameObject* turner = engine::GameObject::Create("Turner");
    auto* rotate = turner->AddComponent<Mirafen::RotateToward>();
    // The direction to the target is a zero vector here; normalising it without a check would fill
    // the rotation with NaN.
    rotate->target = &turner->transform();
    StepSeconds(0.1);
    engine::Quaternion q = turner->transform().rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
}

TEST_F(SmallComponents, RotateTowardFallsBackToThePlayerOnlyWithoutATarget) {
    LoadGame();
    engine::GameObject* a = engine::GameObject::Create("A");
    auto* toPlayer = a->AddComponent<Mirafen::RotateToward>();
    // Holds without a Step: the fallback is chosen while the component is being added.
    EXPECT_EQ(toPlayer->target.get(), &Mirafen::Player::PLAYER->transform());
    engine::GameObject* b = engine::GameObject::Create("B");
    // While the object is inactive the component does not wake, which leaves time to set the
    // target. Added to an active object, it would have taken the player first.
    b->SetActive(false);
    auto* own = b->AddComponent<Mirafen::RotateToward>();
    own->target = &a->transform();
    b->SetActive(true);
    EXPECT_EQ(own->target.get(), &a->transform());
}

TEST_F(SmallComponents, MaterialStreamOffsetIsGameTimeTimesSpeed) {
    struct Case {
        engine::Vector2 speed;
        float timeScale;
    };
    for (Case c : {Case{{0.5f, -0.25f}, 1}, Case{{0, 0}, 1}, Case{{1, 2}, 0.5f}}) {
        engine::Time::SetTimeScale(c.timeScale);
        engine::GameObject* go = engine::GameObject::Create("Water");
        auto shared = engine::Material::Create();
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        // Switched off so that the scroll speed is set before the component wakes.
        go->SetActive(false);
        auto* stream = go->AddComponent<Mirafen::MaterialStream>();
        stream->scrollSpeed = c.speed;
        go->SetActive(true);
        StepSeconds(1);
        // Read from the clock instead of assumed, since time runs on between cases and is scaled.
        // At time 2, speed (0.5, -0.25) must give the offset (1, -0.5).
        float t = engine::Time::time();
        engine::Vector2 offset = stream->_render->GetTextureOffset("_MainTex");
        EXPECT_NEAR(offset.x, t * c.speed.x, 1e-4);
        EXPECT_NEAR(offset.y, t * c.speed.y, 1e-4);
        EXPECT_EQ(shared->GetTextureOffset("_MainTex"),
                  engine::Vector2(0, 0));  // only the renderer's own copy
        engine::World::Current().DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace game_test
