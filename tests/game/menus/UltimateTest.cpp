/*
 * Drives the screen of the charged special, from its opening through taps and thrown charges to
 * its fade. A tap adds 0.05 to the charge, the gauge shows it up to 1, and the twentieth tap
 * brings up the sign. Display starts a run by clearing the last one and drawing the delays of 21
 * charges; Hide fades the gauge for about a second, then clears the run and switches the screen
 * off. The fixture loads the game before a test, and tests that need known throws script the
 * random source around the call and reset it afterwards.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/charge/UltimateCharge.h"
#include "game/menus/MenuUltimate.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::MenuUltimate;

class Ultimate : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
    }
    MenuUltimate* screen() const { return game()->menuUltimate.get(); }
    // The charges under the screen, tapped or not yet gone.
    std::vector<engine::GameObject*> Charges() const {
        // Searches direct children only and passes over those without an UltimateCharge component,
        // so anything deeper in the tree is not counted.
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : screen()->transform().children())
            if (t->gameObject().GetComponent<Mirafen::UltimateCharge>()) out.push_back(&t->gameObject());
        return out;
    }
    // The fade of Hide is read from the alpha of this graphic, the one the slider targets.
    engine::ui::Graphic* gauge() const { return screen()->sJauge->targetGraphic(); }
    engine::ui::Image* sign() const { return screen()->iPerfect.get(); }
    // Calls AddCharge directly, so no charge has to be in flight and no frame passes between the
    // taps and the checks.
    void Taps(int n) {
        for (int i = 0; i < n; ++i)
            screen()->AddCharge();
    }
};

// The shipped game never takes the charged special: its switch is off and the screen hidden.
TEST_F(Ultimate, TheShippedSceneLeavesTheSwitchOff) {
    EXPECT_FALSE(game()->AbEventUltimate());
    // A second of running shows that nothing opens the screen later on by itself.
    StepSeconds(1);
    EXPECT_FALSE(screen()->gameObject().activeSelf());
}

TEST_F(Ultimate, TapsFillTheGaugeAndAFullGaugeShowsTheSign) {
    struct Case {
        int taps;
        float charge, gauge;
        bool sign;
    };
    // The charge itself is not capped: 21 taps give 21 x 0.05 = 1.05 while the gauge stays at 1.
    // Display at the top of the loop sets the count back, so the taps of one case do not add to
    // the next.
    for (const Case& c : {Case{0, 0, 0, false}, Case{1, 0.05f, 0.05f, false}, Case{19, 0.95f, 0.95f, false},
                          Case{20, 1, 1, true}, Case{21, 1.05f, 1, true}}) {
        screen()->Display();
        Taps(c.taps);
        EXPECT_FLOAT_EQ(screen()->GetCharge(), c.charge) << c.taps;
        EXPECT_NEAR(screen()->sJauge->value(), c.gauge, 1e-5f) << c.taps;
        EXPECT_EQ(sign()->enabled(), c.sign) << c.taps;
    }
}

// The sign fades and grows; every tap past the twentieth plays it again from the start.
TEST_F(Ultimate, TheSignReplaysOnEachTapPastTwenty) {
    screen()->Display();
    Taps(20);
    EXPECT_FLOAT_EQ(sign()->alpha(), 1);
    // Past the end of the animation, where the sign has faded to 0 and grown to twice its size;
    // the next tap must bring both back to 1.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(sign()->alpha(), 0);
    EXPECT_FLOAT_EQ(sign()->transform().localScale().x, 2);
    Taps(1);
    EXPECT_TRUE(sign()->enabled());
    EXPECT_FLOAT_EQ(sign()->alpha(), 1);
    EXPECT_FLOAT_EQ(sign()->transform().localScale().x, 1);
    StepSeconds(0.5);
    EXPECT_GT(sign()->alpha(), 0.05f);
    EXPECT_LT(sign()->alpha(), 0.95f);
}

// A run started during the last one's fade starts clean and stays up.
TEST_F(Ultimate, ASecondDisplayResetsCountGaugeSignAndColour) {
    screen()->Display();
    Taps(21);
    StepSeconds(1.1);
    screen()->Hide();
    // Display has to come while the fade is still running, so the gauge is first checked to be
    // partly gone.
    StepSeconds(0.5);
    EXPECT_LT(gauge()->alpha(), 0.75f);
    screen()->Display();
    EXPECT_FLOAT_EQ(screen()->GetCharge(), 0);
    EXPECT_FLOAT_EQ(screen()->sJauge->value(), 0);
    EXPECT_FALSE(sign()->enabled());
    EXPECT_FLOAT_EQ(sign()->alpha(), 1);
    EXPECT_FLOAT_EQ(sign()->transform().localScale().x, 1);
    EXPECT_EQ(gauge()->color(), engine::Color(1, 1, 1, 1));
    // Longer than the fade had left. Had Display not stopped it, it would hide the screen and
    // clear the new run in this time.
    StepSeconds(1.5);
    EXPECT_TRUE(screen()->gameObject().activeSelf());
    EXPECT_EQ(gauge()->color(), engine::Color(1, 1, 1, 1));
    Taps(1);
    EXPECT_FLOAT_EQ(screen()->GetCharge(), 0.05f);
}

TEST_F(Ultimate, ChargesAreThrownFromTheBottomWithinTheFirstTwoAndAHalfSeconds) {
    // The 21 delays, drawn by Display itself: 0, 0.125, ... 2.5 s.
    engine::ScriptedRandom& random = ScriptRandom();
    for (int i = 0; i <= 20; ++i)
        random.Push(0.125 * i);
    screen()->Display();
    // An empty queue proves that Display drew its 21 delays at once, before any charge was thrown.
    EXPECT_EQ(random.remaining(), 0u);
    // The queue is used up, and throwing a charge draws numbers of its own, so the usual source
    // must be back before time runs on.
    engine::Random::SetSource(nullptr);
    EXPECT_TRUE(Charges().empty());
    // Delays of 0 to 1.0 s in steps of 0.125 are due by now, which makes nine. After 2.52 s the
    // last one, at 2.5 s, is due as well.
    StepSeconds(1.01);
    EXPECT_EQ(Charges().size(), 9u);
    StepSeconds(1.51);
    EXPECT_EQ(Charges().size(), 21u);
    StepSeconds(1.5);
    EXPECT_EQ(Charges().size(), 21u);
    for (engine::GameObject* charge : Charges()) {
        auto* rect = engine::ui::RectTransform::Of(*charge);
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.5f, 0));
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.5f, 0));
    }
}

TEST_F(Ultimate, AChargeStartsBelowTheScreenAndIsThrownUpAndSideways) {
    screen()->Display();
    Step();
    struct Case {
        int x;
        float r;
    };
    for (const Case& c : {Case{-400, 1.f}, Case{399, -1.f}, Case{0, 0.5f}}) {
        // Scripted only after Display has drawn its delays, so the two numbers go to this throw:
        // first the sideways position, then the share of the side force, whose sign gives the
        // direction.
        engine::ScriptedRandom& random = ScriptRandom();
        random.Push(c.x).Push(c.r);
        engine::GameObject* charge = screen()->GenerateCharges();
        engine::Random::SetSource(nullptr);
        ASSERT_NE(charge, nullptr);
        EXPECT_EQ(charge->transform().parent(), &screen()->transform());
        auto* rect = engine::ui::RectTransform::Of(*charge);
        EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(c.x, -100)) << c.x;
        auto* body = charge->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        float mass = body->mass();
        float y0 = rect->anchoredPosition().y;
        Step(1, 0.02);
        // One step of the force as an impulse: 3000 units/s up for mass 1, less one step of gravity.
        EXPECT_NEAR(body->velocity().x, MenuUltimate::FORCE_SIDE * c.r * 0.02f / mass, 1e-2f) << c.x;
        // The tenth taken off leaves room for the step of gravity, which the sideways check does
        // not need.
        EXPECT_GT(body->velocity().y, MenuUltimate::FORCE_UP * 0.02f / mass * 0.9f);
        EXPECT_GT(rect->anchoredPosition().y, y0);
    }
}

// Thrown charges rise into the screen and come back down below it.
TEST_F(Ultimate, AThrownChargeArcsThroughTheScreen) {
    screen()->Display();
    Step();
    engine::ScriptedRandom& random = ScriptRandom();
    random.Push(0).Push(0.f);
    engine::GameObject* charge = screen()->GenerateCharges();
    engine::Random::SetSource(nullptr);
    auto* rect = engine::ui::RectTransform::Of(*charge);
    float highest = -1e9f;
    // 150 steps of 0.02 s make 3 s, enough for the charge to rise, turn and fall below its
    // starting height of -100.
    for (int i = 0; i < 150; ++i) {
        Step(1, 0.02);
        highest = std::max(highest, rect->anchoredPosition().y);
    }
    EXPECT_GT(highest, 1000.f);
    EXPECT_LT(highest, 2688.f - 100.f);
    EXPECT_LT(rect->anchoredPosition().y, -100.f);
}

TEST_F(Ultimate, HideFadesTheGaugeThenClearsTheRunAndHides) {
    screen()->Display();
    // Just past the longest delay of 2.5 s, so all 21 charges are out and none is still waiting
    // when Hide is called.
    StepSeconds(2.6);
    ASSERT_EQ(Charges().size(), 21u);
    Mirafen::UltimateCharge* tapped = Charges()[0]->GetComponent<Mirafen::UltimateCharge>();
    tapped->Touch();
    Step();
    EXPECT_EQ(screen()->trash->childCount(), 1u);
    screen()->Hide();
    // Halfway through the fade the screen must still be up. The next wait brings the total to 1.05
    // s, when the tapped charge in the trash and the others are cleared together.
    StepSeconds(0.5);
    EXPECT_TRUE(screen()->gameObject().activeSelf());
    EXPECT_GT(gauge()->alpha(), 0.05f);
    EXPECT_LT(gauge()->alpha(), 0.95f);
    StepSeconds(0.55);
    EXPECT_FALSE(screen()->gameObject().activeSelf());
    EXPECT_EQ(screen()->trash->childCount(), 0u);
    EXPECT_TRUE(Charges().empty());
}

}  // namespace
}  // namespace game_test
