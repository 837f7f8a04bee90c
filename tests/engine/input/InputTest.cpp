/*
 * Feeds made-up pointer events into the world's Input and follows them to the touch list, to
 * pointer handlers and to a gesture recognizer. Injected events are queued, and a Step delivers
 * them in order. A handler is asked first about a press; if it claims the pointer, recognizers do
 * not see that pointer, even after the handler is removed. Coordinates have their origin at the
 * bottom left, so the conversions from top-left positions are tested as well.
 */
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PanRecognizer.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Input;
using engine::Pointer;
using engine::TouchPhase;
using engine::Vector2;

// Claims presses in its region and records what it gets.
class RegionHandler : public engine::PointerHandler {
public:
    float maxX = 100;
    std::vector<std::string> calls;
    std::function<void()> onDown;
    // Returning true claims the pointer, so its later move, up or cancel comes here too; a press
    // at x = 100 or beyond is turned down and goes on to the recognizers.
    bool PointerDown(const Pointer& p) override {
        if (p.position.x >= maxX) return false;
        calls.push_back("down");
        // Runs in the middle of event dispatch, which lets a test inject events from inside a
        // handler.
        if (onDown) onDown();
        return true;
    }
    void PointerMove(const Pointer&) override { calls.push_back("move"); }
    void PointerUp(const Pointer&) override { calls.push_back("up"); }
    void PointerCancel(const Pointer&) override { calls.push_back("cancel"); }
};

using InputDispatch = testing_support::WorldFixture;

TEST(InputCoordinates, WindowAndScriptPositionsMapToBottomLeftScreenSpace) {
    EXPECT_EQ(Input::FromTopLeft({10, 0}, 2340), Vector2(10, 2340));
    EXPECT_EQ(Input::FromTopLeft({10, 2340}, 2340), Vector2(10, 0));
    EXPECT_EQ(Input::ToTopLeft(Input::FromTopLeft({33, 700}, 2340), 2340), Vector2(33, 700));
    // The fraction counts down from the top: 0.75 of 2340 is 1755, which leaves 585 above the
    // bottom edge.
    EXPECT_EQ(Input::FromScreenFraction({0.5f, 0.75f}, {1080, 2340}), Vector2(540, 585));
    EXPECT_EQ(Input::FromScreenFraction({0, 0}, {1080, 2340}), Vector2(0, 2340));
}

TEST_F(InputDispatch, EventsWaitForTheFrameAndTouchesReportTheirPhase) {
    Input& in = Input::Of(world());
    in.InjectDown(3, {10, 10});
    in.InjectDown(Input::kMousePointerId, {50, 60});
    // Nothing has been stepped yet, so both presses are still waiting in the queue.
    EXPECT_EQ(in.touchCount(), 0);
    Step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.InjectMove(3, {15, 10});
    Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(5, 0));
    // The mouse got no event in this frame, so its phase goes from Began to Stationary.
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
    in.InjectUp(3, {15, 10});
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    // With finger 3 gone, the mouse moves from index 1 to index 0; an index is therefore no
    // lasting name for a touch, but fingerId is.
    EXPECT_EQ(in.GetTouch(0).fingerId, Input::kMousePointerId);
    EXPECT_TRUE(in.IsPointerDown(Input::kMousePointerId));
}

TEST_F(InputDispatch, EventsOfUnknownOrRepeatedPointersAreLoggedAndIgnored) {
    Input& in = Input::Of(world());
    in.InjectMove(7, {1, 1});
    in.InjectUp(8, {1, 1});
    in.InjectDown(1, {1, 1});
    in.InjectDown(1, {2, 2});
    Step();
    EXPECT_TRUE(log().Contains("Input: move of pointer 7 that is not down; ignored"));
    EXPECT_TRUE(log().Contains("Input: release of pointer 8 that is not down; ignored"));
    EXPECT_TRUE(log().Contains("Input: pointer 1 is already down; the press is ignored"));
    ASSERT_EQ(in.touchCount(), 1);
    // The second press at (2, 2) did not move the pointer that was already down.
    EXPECT_EQ(in.GetTouch(0).position, Vector2(1, 1));
}

TEST_F(InputDispatch, AClaimedPointerNeverReachesGesturesAndInjectionDuringDispatchWaits) {
    Input& in = Input::Of(world());
    RegionHandler ui;
    in.AddPointerHandler(ui);
    engine::PanRecognizer pan;
    int panUpdates = 0;
    pan.onStateUpdated = [&](engine::PanRecognizer&) { ++panUpdates; };
    in.AddRecognizer(pan);
    // Position 500 is outside the handler's region, so this press is free to reach the recognizer
    // once it is delivered.
    ui.onDown = [&] { in.InjectDown(9, {500, 500}); };

    in.InjectDown(0, {50, 50});
    in.InjectMove(0, {60, 50});
    in.InjectUp(0, {60, 50});
    Step();
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_EQ(panUpdates, 0);
    // The press was injected during this frame's dispatch and is held over to the next Step.
    EXPECT_FALSE(in.IsPointerDown(9));

    Step();  // the press injected by the handler
    EXPECT_TRUE(in.IsPointerDown(9));
    EXPECT_EQ(pan.state(), engine::PanRecognizer::State::Began);

    // Removing the handler while it holds a pointer: the pointer stays hidden from gestures.
    ui.onDown = nullptr;
    in.InjectDown(1, {20, 20});
    Step();
    in.RemovePointerHandler(ui);
    in.InjectMove(1, {30, 20});
    in.InjectUp(1, {30, 20});
    Step();
    // The one touch is pointer 9, still held; pointer 1 was claimed before the handler left and is
    // not passed on.
    EXPECT_EQ(pan.touchCount(), 1);
    in.RemoveRecognizer(pan);
}

}  // namespace
