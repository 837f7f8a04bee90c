/*
 * Drives a PanRecognizer with injected pointer events and compares the states, focus points and
 * movements it reports. The fixture adds one recognizer to the world's Input and records an entry
 * at each callback, so a test injects, steps and then reads the list. One Step can yield several
 * entries: with no threshold set, a press gives Possible and Began in the same frame. Indexes into
 * the list follow from this, with the first movement at index 2.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PanRecognizer.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Input;
using engine::PanRecognizer;
using engine::Vector2;
using State = PanRecognizer::State;

// A copy of the recognizer's values at one callback; the recognizer itself changes with later
// events.
struct Update {
    State state;
    Vector2 focus, delta, distance;
};

class Pan : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The base set-up comes first here and the base tear-down last below, so the recognizer
        // joins and leaves the Input between the two.
        WorldFixture::SetUp();
        input = &Input::Of(world());
        pan.onStateUpdated = [this](PanRecognizer& p) {
            updates.push_back({p.state(), p.focus(), p.delta(), p.distance()});
        };
        input->AddRecognizer(pan);
    }
    void TearDown() override {
        input->RemoveRecognizer(pan);
        WorldFixture::TearDown();
    }
    std::vector<State> States() const {
        std::vector<State> s;
        for (auto& u : updates)
            s.push_back(u.state);
        return s;
    }

    Input* input = nullptr;
    PanRecognizer pan;
    std::vector<Update> updates;
};

TEST_F(Pan, ScriptedDragBeginsAtThePressReportsDeltasAndDistancesAndEnds) {
    input->InjectDown(0, {100, 200});
    Step();
    input->InjectMove(0, {110, 190});
    Step();
    input->InjectMove(0, {130, 170});
    Step();
    Step();  // no movement: no update
    input->InjectUp(0, {130, 170});
    Step();

    ASSERT_EQ(States(), (std::vector<State>{State::Possible, State::Began, State::Executing, State::Executing,
                                            State::Ended}));
    EXPECT_EQ(updates[1].focus, Vector2(100, 200));
    EXPECT_EQ(updates[1].delta, Vector2(0, 0));
    EXPECT_EQ(updates[1].distance, Vector2(0, 0));
    EXPECT_EQ(updates[2].delta, Vector2(10, -10));
    // Delta is the movement since the last update and distance the sum since the pan began: (10,
    // -10) and then (20, -20) add up to (30, -30).
    EXPECT_EQ(updates[2].distance, Vector2(10, -10));
    EXPECT_EQ(updates[3].focus, Vector2(130, 170));
    EXPECT_EQ(updates[3].delta, Vector2(20, -20));
    EXPECT_EQ(updates[3].distance, Vector2(30, -30));
    // The release came at the last known position, so Ended carries no movement of its own.
    EXPECT_EQ(updates[4].delta, Vector2(0, 0));
    EXPECT_EQ(pan.state(), State::Ended);
}

TEST_F(Pan, MovesOfOneFrameAreOneUpdateAndAMovedReleaseReportsItsMoveFirst) {
    input->InjectDown(0, {0, 0});
    input->InjectMove(0, {5, 0});
    input->InjectMove(0, {12, 4});
    Step();
    input->InjectUp(0, {20, 4});
    Step();
    ASSERT_EQ(States(), (std::vector<State>{State::Possible, State::Began, State::Executing, State::Executing,
                                            State::Ended}));
    // Both moves fell in one frame and are reported once, from the press at (0, 0) straight to
    // (12, 4).
    EXPECT_EQ(updates[2].delta, Vector2(12, 4));
    // The release at (20, 4) lies 8 beyond the last move, so an Executing update carries that step
    // before Ended.
    EXPECT_EQ(updates[3].delta, Vector2(8, 0));
    EXPECT_EQ(updates[3].distance, Vector2(20, 4));
}

TEST_F(Pan, ThresholdHoldsThePanInPossibleUntilTheFocusHasMovedFarEnough) {
    struct Case {
        float threshold;
        std::vector<Vector2> moves;
        std::vector<State> expected;
    };
    // The pan begins when the straight-line distance reaches the threshold, equality included: (9,
    // 12) has length 15 and is enough. A release before that gives Failed, as with 10 against 15.
    const std::vector<Case> cases = {
        {15, {{10, 0}}, {State::Possible, State::Failed}},
        {15, {{10, 0}, {15, 0}}, {State::Possible, State::Began, State::Ended}},
        {15, {{9, 12}, {20, 12}}, {State::Possible, State::Began, State::Executing, State::Ended}},
    };
    for (const Case& c : cases) {
        // All cases share one recognizer, so the list is emptied here, and the release at the end
        // of each case lets the next press start a new pan.
        updates.clear();
        pan.SetThreshold(c.threshold);
        input->InjectDown(1, {0, 0});
        Step();
        for (Vector2 m : c.moves) {
            input->InjectMove(1, m);
            Step();
        }
        input->InjectUp(1, c.moves.back());
        Step();
        EXPECT_EQ(States(), c.expected) << "threshold " << c.threshold << ", " << c.moves.size() << " moves";
    }
}

TEST_F(Pan, AFingerJoiningOrLeavingMovesTheFocusWithoutDeltaOrDistance) {
    input->InjectDown(0, {100, 100});
    Step();
    input->InjectDown(1, {300, 100});
    Step();
    EXPECT_EQ(updates.size(), 2u);  // Possible, Began
    // The focus is the mean of the touches, (100 + 300) / 2 = 200. The jump from 100 comes from a
    // finger joining, so it adds no update and no distance.
    EXPECT_EQ(pan.focus(), Vector2(200, 100));
    EXPECT_EQ(pan.distance(), Vector2(0, 0));
    EXPECT_EQ(pan.touchCount(), 2);

    input->InjectMove(1, {320, 100});
    Step();
    ASSERT_EQ(updates.size(), 3u);
    // One of two fingers moved by 20, which shifts their mean by 10.
    EXPECT_EQ(updates[2].delta, Vector2(10, 0));
    EXPECT_EQ(updates[2].distance, Vector2(10, 0));

    input->InjectUp(0, {100, 100});
    Step();
    EXPECT_EQ(updates.size(), 3u);
    // Only finger 1 is left, so the focus jumps from 210 to 320, yet distance keeps the 10 that
    // was really dragged.
    EXPECT_EQ(pan.focus(), Vector2(320, 100));
    EXPECT_EQ(pan.distance(), Vector2(10, 0));
    input->InjectUp(1, {320, 100});
    Step();
    EXPECT_EQ(pan.state(), State::Ended);
}

TEST_F(Pan, CancelledByTheBackendAndSilentOnceRemoved) {
    input->InjectDown(0, {0, 0});
    input->InjectMove(0, {5, 5});
    Step();
    input->CancelAll();
    Step();
    // A cancelled pan finishes as Cancelled, not Ended, which lets a receiver tell an interrupted
    // drag from a finished one.
    EXPECT_EQ(States().back(), State::Cancelled);
    EXPECT_EQ(input->touchCount(), 0);

    updates.clear();
    input->InjectDown(0, {0, 0});
    Step();
    input->RemoveRecognizer(pan);
    input->InjectMove(0, {5, 5});
    input->InjectUp(0, {5, 5});
    Step();
    // Removal in mid-pan puts the recognizer back to Idle without a callback, and the later move
    // and release do not reach it.
    EXPECT_EQ(States(), (std::vector<State>{State::Possible, State::Began}));
    EXPECT_EQ(pan.state(), State::Idle);
    EXPECT_EQ(input->recognizerCount(), 0);
    input->AddRecognizer(pan);  // for TearDown
}

TEST_F(Pan, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    PanRecognizer second;
    int secondUpdates = 0;
    second.onStateUpdated = [&](PanRecognizer&) { ++secondUpdates; };
    pan.onStateUpdated = [](PanRecognizer&) { throw std::runtime_error("receiver fault"); };
    input->AddRecognizer(second);
    input->InjectDown(0, {0, 0});
    Step();
    EXPECT_TRUE(log().Contains("PanRecognizer: state callback threw in Possible: receiver fault"))
        << log().Dump();
    // The second recognizer still got both Possible and Began, although the first one's callback
    // threw each time.
    EXPECT_EQ(secondUpdates, 2);
    // The exception does not hold up the state change either: the recognizer goes on from Possible
    // to Began.
    EXPECT_EQ(pan.state(), State::Began);
    EXPECT_TRUE(log().Contains("PanRecognizer: state callback threw in Began: receiver fault"));
}

TEST_F(Pan, DestroyedRecognizerLeavesTheInput) {
    {
        PanRecognizer temporary;
        input->AddRecognizer(temporary);
        // The count includes the fixture's own recognizer. When the block ends, the destructor
        // takes the temporary one out, so the next Step does not call into a dead object.
        EXPECT_EQ(input->recognizerCount(), 2);
    }
    EXPECT_EQ(input->recognizerCount(), 1);
    input->InjectDown(0, {0, 0});
    Step();
    EXPECT_EQ(pan.state(), State::Began);
}

}  // namespace
