#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::TrailRenderer;
using engine::Vector3;

class TrailRendererTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        go = engine::GameObject::Create("Finger");
        trail = go->AddComponent<TrailRenderer>();
        // Not a whole number of frames, so no point sits exactly on its expiry frame.
        trail->SetTime(0.91f);
        trail->SetMinVertexDistance(0.1f);
    }
    // Frames 0.5 apart along x, the first where the object stands.
    void Walk(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i > 0) go->transform().Translate({0.5f, 0, 0}, false);
            Step();
        }
    }
    engine::GameObject* go = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsPointsAsTheObjectMovesAndExpiresThem) {
    Walk(10);
    ASSERT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPosition(9), Vector3(4.5f, 0, 0));

    // Small moves lay nothing.
    go->transform().Translate({0.05f, 0, 0}, false);
    Step(1);
    EXPECT_EQ(trail->positionCount(), 10);

    // Points were laid on frames 1..10; at frame 60 those older than 0.91 s (frames 1..5) are gone.
    Step(49);
    ASSERT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->GetPosition(0), Vector3(2.5f, 0, 0));

    // At rest the trail fades out for good.
    Step(60);
    EXPECT_EQ(trail->positionCount(), 0);
    Step(60);
    EXPECT_EQ(trail->positionCount(), 0);

    go->transform().Translate({1, 0, 0}, false);
    Step(1);
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailRendererTest, ClearAndEmittingControlRecording) {
    Walk(4);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    Step(1);
    ASSERT_EQ(trail->positionCount(), 1) << "after a clear the current position starts the trail";
    EXPECT_EQ(trail->GetPosition(0), go->transform().position());

    trail->SetEmitting(false);
    Walk(5);
    EXPECT_EQ(trail->positionCount(), 1);
    Step(60);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEmitting(true);
    Walk(3);
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_GT(trail->bounds().size().x, 1.f);
}

TEST_F(TrailRendererTest, GrowsPastItsFirstRingAndKeepsOrder) {
    trail->SetTime(100);
    Walk(200);
    ASSERT_EQ(trail->positionCount(), 200);
    for (int i = 0; i < 200; ++i)
        ASSERT_FLOAT_EQ(trail->GetPosition(i).x, 0.5f * static_cast<float>(i));
}

TEST_F(TrailRendererTest, AutodestructRemovesTheObjectOnceFaded) {
    trail->SetAutodestruct(true);
    Walk(3);
    auto life = go->life();
    Step(120);
    EXPECT_EQ(life->ptr, nullptr);
}

}  // namespace
