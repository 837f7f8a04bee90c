#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/training/Training.h"
#include "tests/game/gameplay/player/HomeFixture.h"

namespace game_test {
namespace {

using Mirafen::Training;

// The gauge of the real pet panel, shown for the first pet of a one-pet team.
class TrainingTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        PlayAtHome({0});
        AimAt(member(0));
        gauge()->Activate();
        ASSERT_TRUE(gauge()->IsTraining());
    }
    float HalfWidth() const { return gauge()->rect->rect().width / 2; }
    // A press with the arrow stopped at `fraction` of the half-width; true when the judgement paid.
    bool PressAt(float fraction, std::vector<int>* paid) {
        size_t before = paid->size();
        gauge()->Train([paid](int xp) { paid->push_back(xp); });
        gauge()->arrow->SetLocalPosition({fraction * HalfWidth(), Training::ARROW_Y, 0});
        StepSeconds(Training::JUDGE_DELAY + 0.02);
        return paid->size() > before;
    }
    float Fill(engine::ui::Image* image) const { return image->fillAmount(); }
    float ComboAlpha() const { return gauge()->combos->color().a; }
};

// Per level, the zone drawn by both halves and the judgement agree; the edge sits at the shown fraction of
// the half-width.
TEST_F(TrainingTest, GreenZoneNarrowsByLevel) {
    struct Case {
        int level;
        float fill;
        float edge;
    };
    for (const Case& c : {Case{0, 0.85f, 0.9211f}, Case{1, 0.75f, 0.6579f}, Case{2, 0.65f, 0.3947f},
                          Case{3, 0.575f, 0.1974f}, Case{4, 0.525f, 0.0658f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        gauge()->_level = c.level;
        gauge()->SetJauge();
        EXPECT_FLOAT_EQ(Fill(gauge()->jaugeL.get()), c.fill);
        EXPECT_FLOAT_EQ(Fill(gauge()->jaugeR.get()), c.fill);
        for (float side : {-1.f, 1.f}) {
            gauge()->arrow->SetLocalPosition({side * (c.edge - 0.003f) * HalfWidth(), Training::ARROW_Y, 0});
            EXPECT_TRUE(gauge()->ArrowIsInGreen()) << "just inside, side " << side;
            gauge()->arrow->SetLocalPosition({side * (c.edge + 0.003f) * HalfWidth(), Training::ARROW_Y, 0});
            EXPECT_FALSE(gauge()->ArrowIsInGreen()) << "just outside, side " << side;
        }
    }
}

// The arrow starts inside the gauge and crosses it once a second, back and forth, never leaving it.
TEST_F(TrainingTest, ArrowSweepsTheGaugeBothWays) {
    float half = HalfWidth();
    std::vector<int> right, left;  // frames at each end
    for (int frame = 1; frame <= 200; ++frame) {
        Step();
        float x = gauge()->arrow->localPosition().x;
        ASSERT_LE(std::abs(x), half + 0.01f) << "frame " << frame;
        if (x >= half - 0.5f && (right.empty() || right.back() < frame - 5)) right.push_back(frame);
        if (x <= -half + 0.5f && (left.empty() || left.back() < frame - 5)) left.push_back(frame);
    }
    ASSERT_GE(right.size(), 2u);
    ASSERT_GE(left.size(), 1u);
    EXPECT_NEAR(left[0] - right[0], 60, 2) << "one crossing takes a second";
    EXPECT_NEAR(right[1] - left[0], 60, 2);
    EXPECT_FLOAT_EQ(gauge()->arrow->localPosition().y, Training::ARROW_Y);
}

// A press stops the arrow; half a second of game time later a hit pays by the level before it, raises the
// level and counts the combo, shown from two on in the colour of its count.
TEST_F(TrainingTest, HitsPayByLevelAndShowTheCombo) {
    int* quests = CountQuestEvent("Training");
    std::vector<int> paid;
    gauge()->Train([&paid](int xp) { paid.push_back(xp); });
    EXPECT_TRUE(gauge()->IsBusy());
    float stopped = gauge()->arrow->localPosition().x;
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(gauge()->arrow->localPosition().x, stopped) << "the arrow keeps moving after a press";
    EXPECT_TRUE(paid.empty()) << "judged before half a second";
    gauge()->arrow->SetLocalPosition({0, Training::ARROW_Y, 0});
    StepSeconds(0.12);
    EXPECT_FALSE(gauge()->IsBusy());
    EXPECT_EQ(paid, (std::vector<int>{1}));

    const engine::Color blue{0, 0, 1, 1}, green{0, 1, 0, 1}, yellow{1, 235 / 255.f, 4 / 255.f, 1},
        orange{1, 158 / 255.f, 0, 1};
    struct Next {
        int xp;
        int level;
        engine::Color color;
    };
    int combo = 1;
    for (const Next& n : {Next{2, 2, blue}, Next{4, 3, green}, Next{6, 4, yellow}, Next{10, 4, orange},
                          Next{10, 4, orange}}) {
        ASSERT_TRUE(PressAt(0, &paid));
        ++combo;
        EXPECT_EQ(paid.back(), n.xp);
        EXPECT_EQ(gauge()->level(), n.level);
        EXPECT_EQ(gauge()->combos->text(), "Combo x" + std::to_string(combo));
        engine::Color c = gauge()->combos->color();
        EXPECT_NEAR(c.r, n.color.r, 1e-4);
        EXPECT_NEAR(c.g, n.color.g, 1e-4);
        EXPECT_NEAR(c.b, n.color.b, 1e-4);
        EXPECT_GT(c.a, 0.5f);
    }
    EXPECT_FLOAT_EQ(Fill(gauge()->jaugeR.get()), 0.525f);
    EXPECT_EQ(*quests, 6);
    // The counter fades out on its own.
    StepSeconds(2.7);
    EXPECT_LT(ComboAlpha(), 0.01f);
}

// A miss lowers the level (never below 0), hides the counter at once and restarts the count: the next hit
// shows nothing.
TEST_F(TrainingTest, MissLowersTheLevelAndEndsTheCombo) {
    int* quests = CountQuestEvent("Training");
    std::vector<int> paid;
    ASSERT_TRUE(PressAt(0, &paid));
    ASSERT_TRUE(PressAt(0, &paid));
    ASSERT_GT(ComboAlpha(), 0.5f);
    EXPECT_FALSE(PressAt(0.99f, &paid));
    EXPECT_EQ(gauge()->level(), 1);
    EXPECT_EQ(gauge()->combo(), 0);
    EXPECT_FLOAT_EQ(ComboAlpha(), 0);
    EXPECT_FLOAT_EQ(Fill(gauge()->jaugeL.get()), 0.75f);
    EXPECT_FALSE(PressAt(-0.99f, &paid));
    EXPECT_FALSE(PressAt(0.99f, &paid));
    EXPECT_EQ(gauge()->level(), 0);
    ASSERT_TRUE(PressAt(0, &paid));
    EXPECT_EQ(gauge()->combo(), 1);
    EXPECT_FLOAT_EQ(ComboAlpha(), 0);
    EXPECT_EQ(paid, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(*quests, 3);
}

// Showing the gauge again starts at level 0 with the widest zone but continues the count; restarting it
// for a pet clears both.
TEST_F(TrainingTest, ActivateKeepsTheComboResetClearsIt) {
    std::vector<int> paid;
    ASSERT_TRUE(PressAt(0, &paid));
    ASSERT_TRUE(PressAt(0, &paid));
    gauge()->Hide();
    EXPECT_FALSE(gauge()->IsTraining());
    gauge()->Activate();
    EXPECT_EQ(gauge()->level(), 0);
    EXPECT_EQ(gauge()->combo(), 2);
    EXPECT_FLOAT_EQ(Fill(gauge()->jaugeR.get()), 0.85f);
    EXPECT_FLOAT_EQ(ComboAlpha(), 0);
    ASSERT_TRUE(PressAt(0, &paid));
    EXPECT_EQ(gauge()->combos->text(), "Combo x3");
    gauge()->Reset();
    EXPECT_EQ(gauge()->level(), 0);
    EXPECT_EQ(gauge()->combo(), 0);
}

// Closing the gauge, or restarting it, while a press waits for its judgement drops that judgement and leaves
// the gauge free: the next press is judged as usual.
TEST_F(TrainingTest, ClosingDuringAPendingPressLeavesTheGaugeFree) {
    struct Case {
        const char* name;
        void (*interrupt)(Training&);
    };
    for (const Case& c : {Case{"hidden", [](Training& t) { t.Hide(); }},
                          Case{"hidden by its back button", [](Training& t) { t.bBack->onClick.Invoke(); }},
                          Case{"reset", [](Training& t) { t.Reset(); }}}) {
        SCOPED_TRACE(c.name);
        gauge()->Activate();
        std::vector<int> paid;
        gauge()->Train([&paid](int xp) { paid.push_back(xp); });
        gauge()->arrow->SetLocalPosition({0, Training::ARROW_Y, 0});
        StepSeconds(0.2);
        c.interrupt(*gauge());
        EXPECT_FALSE(gauge()->IsBusy());
        StepSeconds(1.0);
        EXPECT_TRUE(paid.empty()) << "a dropped judgement still paid";
        if (!gauge()->IsTraining()) gauge()->Activate();
        EXPECT_FALSE(gauge()->IsBusy());
        EXPECT_TRUE(PressAt(0, &paid));
        EXPECT_EQ(paid, (std::vector<int>{1}));
    }
}

}  // namespace
}  // namespace game_test
