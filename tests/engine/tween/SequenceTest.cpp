/*
 * Plays sequences of tweens, pauses and callbacks and checks when their parts run, which values
 * they start from and how the whole ends. Tests build a sequence from fresh tweens, advance it
 * with Run, and compare object values and, in some, the recorded events. Run keeps the frame
 * counter that Note stamps on an event, so a test that compares events has to advance with Run and
 * not with Step. Sixty frames make one second of the timeline.
 */
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {
namespace {
using engine::Transform;

// Holds the event log and the frame counter that the callbacks of a test share.
class Sequences : public TweenFixture {
protected:
    std::vector<std::string> events;
    int frame = 0;
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step, so a callback fired during the first frame notes 1 and one
            // at 0.25 s notes 15.
            ++frame;
            Step();
        }
    }
};

// 0-1 s x to 1, then a 0.5 s pause, a callback at 1.5 s, then 1.5-2 s y to 1 joined by a scale, and a
// callback inserted at 0.25 s.
TEST_F(Sequences, TimelineOrderValuesAndCallbacks) {
    Transform& t = Obj();
    auto seq = tw::NewSequence();
    seq.Append(tw::MoveX(t, 1, 1).SetEase(tw::Ease::Linear).OnComplete([&] { Note("x done"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { Note("callback"); })
        .Append(tw::MoveY(t, 1, 0.5f).SetEase(tw::Ease::Linear))
        .Join(tw::Scale(t, 2, 0.5f).SetEase(tw::Ease::Linear))
        .InsertCallback(0.25f, [&] { Note("inserted"); });
    seq.OnComplete([&] { Note("sequence done"); });
    // 1 + 0.5 + 0.5: the joined scale runs beside the y move and the inserted callback lies inside
    // the first second, so neither adds length.
    EXPECT_FLOAT_EQ(seq.FullDuration(), 2.f);
    // The children are driven by the sequence and do not count as active tweens of their own.
    EXPECT_EQ(tw::ActiveCount(), 1);

    Run(30);
    EXPECT_NEAR(t.position().x, 0.5f, kTol);
    EXPECT_EQ(t.position().y, 0.f);
    Run(75);  // 1.75 s
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_NEAR(t.position().y, 0.5f, kTol);
    EXPECT_NEAR(t.localScale().x, 1.5f, kTol);
    Run(15);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(t.position(), Vector3(1, 1, 0));
    EXPECT_EQ(t.localScale(), Vector3(2));
    EXPECT_EQ(events,
              (std::vector<std::string>{"inserted@15", "x done@60", "callback@90", "sequence done@120"}));
}

TEST_F(Sequences, ChainedTweensStartFromTheValuesTheirTurnFinds) {
    Transform& t = Obj();
    auto seq = tw::NewSequence();
    // The second move reads its start when its turn comes: 4 + 2 = 6. Read at creation, the start
    // would be 0 and the move would end at 2. The third then runs from 6 down to 0.
    seq.Append(tw::MoveX(t, 4, 0.5f))
        .Append(tw::MoveX(t, 2, 0.5f).SetRelative())
        .Append(tw::MoveX(t, 0, 0.5f));
    Run(60);
    EXPECT_EQ(t.position().x, 6.f);
    Run(30);
    EXPECT_EQ(t.position().x, 0.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartAndYoyoPlaysBack) {
    struct Case {
        tw::LoopType type;
        float atOneAndAQuarter, atEnd;
        int callbacks;
    };
    // At 1.25 s the second pass is a quarter through: 0.25 when it restarts, 1 - 0.25 = 0.75 when
    // it plays back. The callback sits at the end of the pass, so a restart meets it twice, while
    // there and back share that one point and run it once.
    for (auto c : {Case{tw::LoopType::Restart, 0.25f, 1, 2}, Case{tw::LoopType::Yoyo, 0.75f, 0, 1}}) {
        RecreateWorld();
        frame = 0;
        Transform& t = Obj();
        int calls = 0;
        auto seq = tw::NewSequence();
        seq.Append(tw::MoveX(t, 1, 1).SetEase(tw::Ease::Linear)).AppendCallback([&] { ++calls; });
        seq.SetLoops(2, c.type);
        Run(75);
        EXPECT_NEAR(t.position().x, c.atOneAndAQuarter, kTol) << static_cast<int>(c.type);
        Run(45);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(t.position().x, c.atEnd);
        EXPECT_EQ(calls, c.callbacks);
    }
}

TEST_F(Sequences, CompleteRunsTheCallbacksStillAheadAndEndsEveryChild) {
    Transform& t = Obj();
    auto seq = tw::NewSequence();
    seq.Append(tw::MoveX(t, 1, 1).OnComplete([&] { Note("x"); }))
        .AppendCallback([&] { Note("cb"); })
        .Append(tw::MoveY(t, 3, 1))
        .OnComplete([&] { Note("seq"); });
    // Frame 70 is past the first move and its callback at frame 60, so completing must not run
    // those again; it finishes the y move and adds the sequence's own completion.
    Run(70);
    tw::Complete(nullptr);  // no target: nothing
    seq.Complete();
    EXPECT_EQ(t.position(), Vector3(1, 3, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"x@60", "cb@60", "seq@70"}));
}

TEST_F(Sequences, SequenceDiesWithItsTargetAndChildrenWithTheirs) {
    Transform& a = Obj("a");
    Transform& b = Obj("b");
    auto seq = tw::NewSequence();
    seq.Append(tw::MoveX(a, 1, 1)).Join(tw::MoveX(b, 1, 1)).SetTarget(&a);
    Run(10);
    // The sequence belongs to a, so losing b drops just b's move, and the rest plays on to a
    // normal completion.
    engine::DestroyImmediate(&b.gameObject());
    Run(70);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(a.position().x, 1.f);

    Transform& c = Obj("c");
    auto seq2 = tw::NewSequence();
    // Its turn would come at 1 s, so it is still waiting when the target goes at frame 10.
    auto child = tw::MoveY(c, 1, 2);
    seq2.Append(tw::MoveX(c, 1, 1)).Append(child).SetTarget(&c);
    Run(10);
    // Destruction is deferred here, hence the frames stepped before the checks.
    engine::Destroy(&c.gameObject());
    Run(2);
    EXPECT_FALSE(seq2.IsActive());
    EXPECT_FALSE(seq2.IsComplete());
    EXPECT_FALSE(child.IsActive());  // it goes with its sequence
}

TEST_F(Sequences, OnlyFreshTweensJoin) {
    Transform& t = Obj();
    auto running = tw::MoveX(t, 1, 1);
    // A single frame is enough for the tween to count as started, which bars it from a sequence.
    Run(1);
    auto seq = tw::NewSequence();
    seq.Append(running);
    EXPECT_TRUE(log().Contains("has not started"));
    auto child = tw::MoveY(t, 1, 1);
    seq.Append(child);
    auto other = tw::NewSequence();
    // This child has not been stepped, but it already belongs to the first sequence and is refused
    // with the same message. The refused tweens add no length: the first sequence stays at 1 s and
    // the second at 0.
    other.Append(child);
    EXPECT_EQ(log().Count("has not started"), 2);
    EXPECT_FLOAT_EQ(seq.FullDuration(), 1.f);
    EXPECT_FLOAT_EQ(other.FullDuration(), 0.f);
}

TEST_F(Sequences, NestedSequencePlaysInsideItsParent) {
    Transform& t = Obj();
    auto inner = tw::NewSequence();
    inner.Append(tw::MoveX(t, 1, 0.5f).SetEase(tw::Ease::Linear))
        .Append(tw::MoveY(t, 1, 0.5f).SetEase(tw::Ease::Linear));
    auto outer = tw::NewSequence();
    // The inner sequence takes 0.5 to 1.5 s of the outer timeline and the z move 1.5 to 2 s. Frame
    // 60 is therefore the seam between the inner x and y moves, and frame 105 is half way through
    // z.
    outer.AppendInterval(0.5f).Append(inner).Append(tw::MoveZ(t, 1, 0.5f).SetEase(tw::Ease::Linear));
    Run(60);
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_NEAR(t.position().y, 0.f, kTol);
    Run(45);
    EXPECT_EQ(t.position().y, 1.f);
    EXPECT_NEAR(t.position().z, 0.5f, kTol);
    Run(15);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(t.position(), Vector3(1));
}

}  // namespace
}  // namespace tween_test
