// An animator set up by a template: its controller and the controller's clip are named by resource path.
#include <gtest/gtest.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Methods.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/content_ui/ContentUiFixture.h"

namespace contentui_test {

// Counts the clip's "OnStep" events.
class StepCounter : public engine::Component {
public:
    void OnStep() { ++steps; }
    int steps = 0;
};
ENGINE_REGISTER_COMPONENT(StepCounter, 0);
ENGINE_METHOD(StepCounter, OnStep);

namespace {

using AnimatorTemplateTest = ContentUiFixture;

TEST_F(AnimatorTemplateTest, TheControllerAndItsClipLoadByPathAndTheClipCallsItsEvent) {
    engine::GameObject* robot = Load("Robot");
    ASSERT_TRUE(robot);
    auto* animator = robot->GetComponent<engine::Animator>();
    auto* counter = robot->GetComponent<StepCounter>();
    ASSERT_TRUE(animator && counter);
    ASSERT_TRUE(animator->controller());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(engine::reflect::ReadField(*animator, "controller"), "Anims/Robot");

    // The same clip instance as a direct load: the controller took it from the resource cache.
    auto clip = engine::Resources::Load<engine::AnimationClipAsset>("Anims/Wave");
    ASSERT_TRUE(clip && clip->clip);
    EXPECT_EQ(animator->controller()->states[1].clip.get(), clip->clip.get());

    Step(2);
    animator->SetTrigger("wave");
    Step(10);  // about 0.15 s into the clip
    EXPECT_EQ(animator->currentStateName(), "Wave");
    EXPECT_EQ(counter->steps, 0);
    Step(10);
    EXPECT_EQ(counter->steps, 1);
    EXPECT_GT(robot->transform().Find("Arm")->localPosition().y, 0.5f);
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(AnimatorTemplateTest, TheControllerAssetStaysCachedWhileAnAnimatorPlaysIt) {
    engine::GameObject* robot = Load("Robot");
    ASSERT_TRUE(robot);
    const engine::AnimatorController* playing = robot->GetComponent<engine::Animator>()->controller();
    engine::Resources::UnloadUnused();
    auto again = engine::Resources::Load<engine::AnimatorControllerAsset>("Anims/Robot");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->controller.get(), playing);
    EXPECT_EQ(engine::AnimatorControllerAsset::Of(playing), again);
}

}  // namespace
}  // namespace contentui_test
