/*
 * Checks how tweens are tied to their targets when the target vanishes in the middle of a frame,
 * and when the target's address differs from that of its engine base. The first test destroys the
 * target from four different places and expects no later callback and no tween left over. The
 * second finds, kills and completes tweens through a component whose engine base is not its first.
 */
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {

// A component whose class puts another base before the engine's.
struct Tagged {
    // The virtual destructor and the field give this base a size of its own, which pushes the
    // Component part of Glow away from the start of the object.
    virtual ~Tagged() = default;
    int tag = 3;
};
class Glow : public Tagged, public engine::Component {
public:
    float level = 0;
};

using TweenTargets = TweenFixture;

TEST_F(TweenTargets, NoCallbackRunsOnceACallbackOrAnotherTweenDestroyedTheTarget) {
    enum class Destroyer { OwnUpdate, OwnStep, SequenceCallback, EarlierTween };
    for (Destroyer d :
         {Destroyer::OwnUpdate, Destroyer::OwnStep, Destroyer::SequenceCallback, Destroyer::EarlierTween}) {
        SCOPED_TRACE(static_cast<int>(d));
        RecreateWorld();
        engine::Transform& t = Obj("target");
        engine::GameObject* go = &t.gameObject();
        int completed = 0, updatesAfter = 0;
        bool gone = false;
        auto destroy = [&] {
            // Set before the destroy, so that an update arriving afterwards is counted.
            gone = true;
            engine::DestroyImmediate(go);
        };
        if (d == Destroyer::EarlierTween) {
            // Made before the move and just as long, with no target of its own, so on the shared
            // last frame it destroys the target ahead of the move's turn.
            tw::FromTo(0.f, 1.f, 0.1f, [](float) {}).OnComplete(destroy);
        }
        tw::Tween tween = tw::MoveX(t, 5.f, 0.1f).OnComplete([&] { ++completed; });
        if (d == Destroyer::OwnUpdate) {
            tween.OnUpdate([&] {
                if (gone) ++updatesAfter;
                // The move lasts 6 frames with the default ease: frame 5 stands at 5 x (1 - 1/36)
                // = 4.86 and frame 6 at 5. The destroy thus falls on the last frame, after the
                // final write and before the completion.
                if (!tween.IsActive() || t.position().x > 4.9f) destroy();
            });
        } else if (d == Destroyer::OwnStep) {
            // The end of the only loop comes just before the completion, which must then be
            // skipped.
            tween.OnStepComplete(destroy);
        }
        if (d == Destroyer::SequenceCallback) {
            tw::Sequence s = tw::NewSequence();
            s.AppendInterval(0.1f).AppendCallback(destroy).SetTarget(go);
            s.OnComplete([&] { ++completed; });
            // The sequence takes the move's place here, so a completion counted below can only be
            // its own.
            tween.Kill();
        }
        Step(10);
        ASSERT_TRUE(gone);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(updatesAfter, 0);
        EXPECT_EQ(tw::ActiveCount(), 0);
    }
}

TEST_F(TweenTargets, AComponentWithAnotherFirstBaseIsFoundByItsOwnPointer) {
    auto* glow = Obj("lamp").gameObject().AddComponent<Glow>();
    // Without differing addresses the lookups below would succeed whichever pointer was stored,
    // and would prove nothing.
    ASSERT_NE(static_cast<const void*>(glow), static_cast<const void*>(static_cast<engine::Object*>(glow)))
        << "the fixture needs the addresses to differ";
    tw::To([glow] { return glow->level; }, [glow](float v) { glow->level = v; }, 1.f, 1.f).SetTarget(glow);
    tw::To([glow] { return glow->level; }, [glow](float v) { glow->level = v; }, 1.f, 1.f)
        .SetTarget(glow, glow);
    EXPECT_TRUE(tw::IsTweening(glow));
    EXPECT_TRUE(tw::IsTweening(*glow));
    Step(3);
    // Both ways of setting the target must be matched, hence the count of 2, and completing writes
    // the end value to level.
    EXPECT_EQ(tw::Kill(glow, true), 2);
    EXPECT_FALSE(tw::IsTweening(glow));
    EXPECT_FLOAT_EQ(glow->level, 1.f);
}

}  // namespace tween_test
