/*
 * Runs the camera in a loaded game through shakes, flights and background fades, stepping time to
 * look just before and just after each expected end. Shakes move an outer transform and flights
 * move the camera's own, so the two can run together and are checked separately.
 */
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/world/Map.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

class Camera : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
        cam = Mirafen::Cam::CAM;
        ASSERT_NE(cam, nullptr);
        ASSERT_TRUE(cam->mfCamera);
        view = &cam->mfCamera->transform();
        // The rig is two levels above the camera; its position before any shake is the rest
        // position the tests compare with.
        rig = view->parent()->parent();
        rest = rig->localPosition();
    }

    Mirafen::Cam* cam = nullptr;
    engine::Transform* view = nullptr;
    engine::Transform* rig = nullptr;
    engine::Vector3 rest{0};
};

TEST_F(Camera, ANewShakeFinishesThePreviousOneFirst) {
    cam->Shake(0.5f, 1);
    StepSeconds(0.3);
    EXPECT_NE(rig->localPosition(), rest);
    cam->Shake(0.5f, 1);
    // No time passes after the second call, so Shake itself must have put the displaced rig back
    // at rest.
    EXPECT_EQ(rig->localPosition(), rest);
    StepSeconds(1.1);
    EXPECT_EQ(rig->localPosition(), rest);
}

TEST_F(Camera, FlyingBackFinishesTheFlightThenRunsTheActionOnce) {
    engine::Transform* spot = game()->map->fightingArea->specialAttackSpot.get();
    ASSERT_NE(spot, nullptr);
    cam->GoToSpecialAttackSpot();
    StepSeconds(0.5);
    int calls = 0;
    cam->GoToPlayerSpot([&] { ++calls; });
    // The outward flight is cut short by a jump to its end, not abandoned midway, so the return
    // starts from the spot.
    EXPECT_LT(engine::Vec3::Magnitude(view->position() - spot->position()), 1e-3f);
    StepSeconds(1.4);
    // The action runs at the end of the return, between 1.4 and 1.6 seconds after the call, and
    // the extra second shows that it does not repeat.
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(engine::Vec3::Magnitude(view->localPosition() - engine::Vector3(0, 0.25f, 0)), 1e-4f);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Camera, ResettingPutsTheViewBackAtOnce) {
    cam->GoToSpecialAttackSpot();
    cam->Shake(1, 2);
    StepSeconds(0.4);
    cam->ResetToPlayerSpot();
    // Both tweens must be gone, not just the pose corrected, or a later step would move the view
    // or rig again.
    EXPECT_FALSE(engine::tween::IsTweening(view));
    EXPECT_FALSE(engine::tween::IsTweening(rig));
    EXPECT_EQ(view->localPosition(), engine::Vector3(0, 0.25f, 0));
    EXPECT_EQ(view->localRotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(rig->localPosition(), rest);
}

TEST_F(Camera, DayAndNightModesFadeTheBackground) {
    cam->NightMode();
    StepSeconds(1.3);
    EXPECT_EQ(cam->mfCamera->backgroundColor(), engine::Color(0, 0, 0, 1));
    cam->DayMode();
    StepSeconds(1.6);
    engine::Color day = cam->mfCamera->backgroundColor();
    EXPECT_NEAR(day.r, 95 / 255.f, 1e-4);
    EXPECT_NEAR(day.g, 214 / 255.f, 1e-4);
    EXPECT_NEAR(day.b, 1, 1e-4);
}

}  // namespace
}  // namespace game_test
