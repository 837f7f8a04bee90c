/*
 * Checks that a bar carrying a LookAtConstraint turns towards a camera that itself moves during
 * LateUpdate. Each test gives the mover a target, runs frames with Step() and compares the bar's
 * forward axis with the direction expected from the origin.
 */
#include "engine/core/GameObject.h"
#include "engine/render/LookAtConstraint.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::LookAtConstraint;
using engine::Vector3;

// Moves its object in LateUpdate, as a camera rig does.
class LateMover : public engine::Component {
public:
    Vector3 to{0};
    void LateUpdate() override { transform().SetPosition(to); }
};

class LookAtConstraintTest : public testing_support::WorldFixture {
protected:
    // The bar stays at the origin, so the direction to the camera is simply its position,
    // normalized.
    void SetUp() override {
        WorldFixture::SetUp();
        camera = engine::GameObject::Create("Camera");
        mover = camera->AddComponent<LateMover>();
        bar = engine::GameObject::Create("StatsBar");
        constraint = bar->AddComponent<LookAtConstraint>();
        constraint->SetSource(0, {&camera->transform(), 1.f});
    }
    engine::GameObject* camera = nullptr;
    LateMover* mover = nullptr;
    engine::GameObject* bar = nullptr;
    LookAtConstraint* constraint = nullptr;
};

TEST_F(LookAtConstraintTest, FacesWhereTheSourceEndsTheFrame) {
    mover->to = {10, 0, 0};
    Step(1);
    EXPECT_NEAR(glm::dot(bar->transform().forward(), Vector3(1, 0, 0)), 1, 1e-5);
    // A second move catches lag: a constraint that ran before the mover would still face +x, and
    // the dot product would be 0, not 1.
    mover->to = {0, 0, -4};
    Step(1);
    EXPECT_NEAR(glm::dot(bar->transform().forward(), Vector3(0, 0, -1)), 1, 1e-5);
    EXPECT_NEAR(bar->transform().up().y, 1, 1e-5);
}

TEST_F(LookAtConstraintTest, WeightBlendsFromRestAndOffsetTurnsTheResult) {
    mover->to = {10, 0, 0};
    constraint->SetWeight(0.5f);
    Step(1);
    // At rest the bar faces +z and the source lies along +x, 90 degrees away, so half the weight
    // turns it by 45.
    EXPECT_NEAR(engine::Vec3::Angle(bar->transform().forward(), Vector3(0, 0, 1)), 45, 1e-3);

    constraint->SetWeight(1);
    constraint->SetRotationOffset({0, 180, 0});
    Step(1);
    // The offset comes on top of the aim: half a turn about y takes +x to -x.
    EXPECT_NEAR(glm::dot(bar->transform().forward(), Vector3(-1, 0, 0)), 1, 1e-5);
}

TEST_F(LookAtConstraintTest, NoLiveSourceLeavesTheRotationAlone) {
    bar->transform().SetEulerAngles({0, 30, 0});
    auto before = bar->transform().rotation();
    // The camera and mover pointers dangle from here on; the constraint still has its entry for
    // the lost source.
    engine::DestroyImmediate(camera);
    Step(2);
    // Compared exactly: the rotation must be left as it is, not computed again.
    EXPECT_EQ(bar->transform().rotation(), before);
    constraint->SetSource(5, {});
    EXPECT_TRUE(log().Contains("has no source 5"));
    // An index out of range is logged and doesn't grow the list.
    EXPECT_EQ(constraint->sourceCount(), 1);
}

}  // namespace
