/*
 * Drives pan gestures through the loaded game scene by injecting finger input and stepping frames,
 * then checks what reaches the pan controller's receivers. A recording receiver turns hook calls
 * into text lines, and two of them share one list, so a single comparison covers both the calls
 * and their order across receivers. The other tests look at effects instead: the player's rotation
 * when no state is current, and the trail's position under the finger. Injected input takes effect
 * only through a following step, so each press, move and release has its own.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/PanRecognizer.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Movable.h"
#include "game/gameplay/player/PanController.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/player/TrailUI.h"
#include "game/gameplay/Cam.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

// Writes down every hook it receives, in order.
class Recorder : public Mirafen::Movable {
public:
    // Prefixed to each line, so receivers writing to one list can be told apart.
    std::string tag;
    // Not owned, and Note dereferences it without a check, so it must be set before the first hook
    // arrives and outlive the last one.
    std::vector<std::string>* calls = nullptr;
    void Note(const std::string& what) { calls->push_back(tag + " " + what); }
    // Coordinates are cut to whole numbers to keep the expected text exact. The overloads that
    // take a recognizer add "pan" to their line, which shows which overload was called.
    void GesturePanDown(float x, float y) override {
        Note("down " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void GesturePanDown() override { Note("down"); }
    void GesturePanDown(engine::PanRecognizer&) override { Note("down pan"); }
    void GesturePanDistance(float x, float) override { Note("distance " + std::to_string(int(x))); }
    void GesturePanDelta(float x, float) override { Note("delta " + std::to_string(int(x))); }
    void GesturePanDelta(float, float, engine::PanRecognizer&) override { Note("delta pan"); }
    void GesturePanDeltaX(float) override { Note("x"); }
    void GesturePanDeltaX(float, engine::PanRecognizer&) override { Note("x pan"); }
    void GesturePanDeltaY(float) override { Note("y"); }
    void GesturePanDeltaY(float, engine::PanRecognizer&) override { Note("y pan"); }
    void GesturePanUp() override { Note("up"); }
    void GesturePanUp(engine::PanRecognizer&) override { Note("up pan"); }
};

class PanControllerTest : public GameSceneFixture {};

// One receiver gets all its calls before the next; executing values are scaled to a 2688-pixel-high screen
// while the press arrives in raw pixels.
TEST_F(PanControllerTest, FansOutEachUpdateReceiverByReceiver) {
    // A height of 1344 is half of 2688, so executing values come out doubled.
    engine::Screen::SetSize(624, 1344);
    LoadGame();
    auto* pan = game()->GetComponent<Mirafen::PanController>();
    ASSERT_NE(pan, nullptr);
    std::vector<std::string> calls;
    auto* a = engine::GameObject::Create("A")->AddComponent<Recorder>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Recorder>();
    a->tag = "a";
    b->tag = "b";
    // Both receivers get the same list before they join, ready for the first hook.
    a->calls = b->calls = &calls;
    size_t before = pan->movables().size();
    pan->AddMovable(a);
    pan->AddMovable(b);
    // Adding the first one again must leave the size at before + 2, and its lines must not appear
    // twice below.
    pan->AddMovable(a);
    EXPECT_EQ(pan->movables().size(), before + 2) << "a receiver joins once";

    engine::Input& input = engine::Input::Get();
    input.InjectDown(1, {100, 600});
    Step();
    // Moves 10 raw pixels right: 10 * 2688 / 1344 = 20, the value expected for both distance and
    // delta, as this is the only move.
    input.InjectMove(1, {110, 600});
    Step();
    input.InjectUp(1, {110, 600});
    Step();

    // Twelve lines per receiver: three for the press, seven for the move and two for the release.
    // The y hooks are expected even though the finger moves only sideways.
    std::vector<std::string> expected{"a down 100,600",
                                      "a down",
                                      "a down pan",
                                      "b down 100,600",
                                      "b down",
                                      "b down pan",
                                      "a distance 20",
                                      "a delta 20",
                                      "a delta pan",
                                      "a x",
                                      "a x pan",
                                      "a y",
                                      "a y pan",
                                      "b distance 20",
                                      "b delta 20",
                                      "b delta pan",
                                      "b x",
                                      "b x pan",
                                      "b y",
                                      "b y pan",
                                      "a up",
                                      "a up pan",
                                      "b up",
                                      "b up pan"};
    EXPECT_EQ(calls, expected);
}

// With no current state the player neither turns nor walks, but the other receivers still hear the pan.
TEST_F(PanControllerTest, NoCurrentStateIgnoresGestures) {
    LoadGame();
    Mirafen::Player* player = Mirafen::Loomkit::MFBehaviour::PLAYER;
    player->stateManager->ClearState();
    // Taken by value after the state is cleared, so the final comparison covers the gesture alone.
    engine::Vector3 look = player->character->localEulerAngles();
    engine::Input& input = engine::Input::Get();
    input.InjectDown(1, {300, 1300});
    Step();
    // A 400-pixel sideways drag.
    input.InjectMove(1, {700, 1300});
    Step();
    input.InjectUp(1, {700, 1300});
    Step();
    EXPECT_EQ(player->character->localEulerAngles(), look);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

class FingerTrail : public GameSceneFixture {};

// The trail follows the finger on a plane one unit in front of the camera, and joins the receivers once.
TEST_F(FingerTrail, FollowsTheFingerOneUnitAhead) {
    LoadGame();
    auto* trail = Find("Game/Trail")->GetComponent<Mirafen::TrailUI>();
    ASSERT_NE(trail, nullptr);
    auto* pan = game()->GetComponent<Mirafen::PanController>();
    // Counting rather than searching makes the check fail on a duplicate as well as on an absent
    // trail.
    int found = 0;
    for (auto& m : pan->movables())
        found += m.get() == trail;
    EXPECT_EQ(found, 1);

    Step(3);
    engine::Camera* camera = Mirafen::Loomkit::MFBehaviour::CAM->mfCamera.get();
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::Input& input = engine::Input::Get();
    // The press lands 4 pixels left of the centre so that the next step has a real move, ending
    // exactly at the centre.
    input.InjectDown(1, {w / 2 - 4, h / 2});
    Step();
    input.InjectMove(1, {w / 2, h / 2});
    Step();
    engine::Transform& c = camera->transform();
    // The ray through the screen centre runs along the camera's forward, so the expected point is
    // simply one unit along it, with no unprojection.
    engine::Vector3 ahead = c.position() + c.forward();
    EXPECT_LT(engine::Vec3::Distance(trail->transform().position(), ahead), 0.05f);
    input.InjectUp(1, {w / 2, h / 2});
    Step();
}

}  // namespace
}  // namespace game_test
