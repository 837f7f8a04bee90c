/*
 * Checks how a rectangle's anchors, pivot, anchored position and size delta combine into a local
 * rect around the pivot and a rect on screen. The fixture hangs a child under a centred panel, and
 * most tests change the child through one route, such as setters, offsets or a direct Transform
 * write, and read it back through another. Canvas updates are forced before a Transform position
 * that follows the rect is read. Later tests cover touch on a rotated button and the refusal of
 * values that are not finite.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::ui;
using engine::Vector2;
using engine::Vector3;

// The tolerance absorbs float rounding, and `what` names the table row or step in a failure.
void ExpectRect(const Rect& r, const Rect& expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-3f) << what;
}

// A 1000x500 panel in the middle of the 1248x2688 screen: it spans x 124..1124 and y 1094..1594.
class Rects : public ui_test::UIFixture {
protected:
    // The base SetUp has to run first, because root() reads the canvas it creates.
    void SetUp() override {
        UIFixture::SetUp();
        panel = CreateImage("Panel", root());
        panel->rectTransform().SetSizeDelta({1000, 500});
        child = &CreateImage("Child", &panel->transform())->rectTransform();
    }
    Image* panel = nullptr;
    RectTransform* child = nullptr;
};

// The local rect is measured from the pivot and the screen rect from the screen's bottom-left
// corner. For the stretched row the size is the panel's plus the delta, 1000 - 40 by 500 - 60. Its
// pivot lies at the panel's centre (624, 1344) moved by (-10, -10), so the left edge is 614 - 480
// = 134 and the bottom 1334 - 220 = 1114.
TEST_F(Rects, AnchorsPivotPositionAndSizeGiveTheLocalAndScreenRects) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect local, screen;
    };
    // clang-format off
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50},
         {574, 1319, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {134, 1524, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-480, -220, 960, 440},
         {134, 1114, 960, 440}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-100, 80}, {-450, 0, 900, 80}, {174, 1099, 900, 80}},
        {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {200, 100}, {-200, -50, 200, 100},
         {904, 1294, 200, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.position);
        child->SetSizeDelta(c.size);
        ExpectRect(child->rect(), c.local, c.what);
        ExpectRect(child->worldRect(), c.screen, c.what);
    }
}

TEST_F(Rects, OffsetsAndEdgeInsetsAreAnotherWayToTheSameRect) {
    child->Stretch();
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    // The size delta is offset max minus offset min: -30 - 10 = -40 and -40 - 20 = -60. The
    // position is offset min plus the pivot's share of that delta: 10 - 20 = -10 and 20 - 30 =
    // -10.
    EXPECT_EQ(child->sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -10));
    ExpectRect(child->worldRect(), {134, 1114, 960, 440}, "offsets");

    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 100);
    Rect r = child->worldRect();
    // The panel's top is at 1594, so an inset of 30 puts the child's top edge at 1564.
    EXPECT_NEAR(r.yMax(), 1564, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);

    // The child is still stretched horizontally over 1000 units, so reaching a width of 250 takes
    // a negative size delta, not 250.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_NEAR(child->rect().width, 250, 1e-3f);
}

TEST_F(Rects, TheTransformKeepsScaleRotationAndZWhileXAndYFollowTheRect) {
    child->SetSizeDelta({100, 50});
    child->SetAnchoredPosition({100, 0});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(child->transform().localPosition(), Vector3(100, 0, 0));

    // A direct write to the Transform (a tween, a re-parent) becomes the anchored position.
    child->transform().SetLocalPosition({130, -5, 7});
    // The new position is readable before the next canvas update, and that update must not undo it
    // or reset z to 0.
    EXPECT_EQ(child->anchoredPosition(), Vector2(130, -5));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(child->transform().localPosition(), Vector3(130, -5, 7));

    // Moving the parent's size moves a child anchored to its corner.
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetAnchoredPosition({0, 0});
    panel->rectTransform().SetSizeDelta({600, 500});
    Canvas::ForceUpdateCanvases();
    // The corner of a 600x500 panel is (300, 250) from its centre. The z of 7 survives the move
    // because the rect drives x and y alone.
    EXPECT_EQ(child->transform().localPosition(), Vector3(300, 250, 7));

    // Re-parenting keeps the place on screen: with the panel moved right by 100 the child sits 224 left of
    // and 1094 below the screen's top-right corner, its anchors' point under the new parent.
    panel->rectTransform().SetAnchoredPosition({100, 0});
    Rect before = child->worldRect();
    child->transform().SetParent(root(), true);
    ExpectRect(child->worldRect(), before, "re-parented");
    EXPECT_NEAR(child->anchoredPosition().x, -224, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, -1094, 1e-3f);
    // Keeping the local placement keeps the anchored position instead.
    child->transform().SetParent(&panel->transform(), false);
    // Under the panel the same anchored position gives another place on screen, so returning to
    // the canvas the same way must restore the first one.
    EXPECT_NEAR(child->anchoredPosition().x, -224, 1e-3f);
    child->transform().SetParent(root(), false);
    ExpectRect(child->worldRect(), before, "back under the canvas");

    // Scale and rotation act about the pivot.
    child->transform().SetLocalScale({2, 2, 1});
    // Doubling a 100x50 rect about its centre pivot adds 50 on the left and 25 below.
    ExpectRect(child->worldRect(), {before.x - 50, before.y - 25, 200, 100}, "scaled");
    child->transform().SetLocalEulerAngles({0, 0, 90});
    Rect turned = child->worldRect();
    // The screen rect is the upright box around the turned shape, so 200x100 becomes 100x200.
    EXPECT_NEAR(turned.width, 100, 1e-3f);
    EXPECT_NEAR(turned.height, 200, 1e-3f);
}

// Upright, the button spans x 574..674, so a tap at x 874 misses. Turned by 90 degrees it spans x
// 324..924 and y 1294..1394: the same tap now hits, while the one at y 1594, inside the upright
// shape, misses. One click in total proves both.
TEST_F(Rects, ATurnedButtonTakesTouchesWhereItIsDrawn) {
    Button* b = CreateButton("bTall", root(), "");
    Place(b->rectTransform(), {624, 1344}, {100, 600});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Step();
    Tap({624 + 250, 1344});
    EXPECT_EQ(clicks, 0);
    b->transform().SetLocalEulerAngles({0, 0, 90});
    Step();
    Tap({624 + 250, 1344});
    Tap({624, 1344 + 250});
    EXPECT_EQ(clicks, 1);
}

// One bad component refuses the whole vector: the height of 1 that comes with the infinite width
// is not taken either.
TEST_F(Rects, BadValuesAreRefusedWithALogLine) {
    child->SetSizeDelta({100, 50});
    child->SetAnchoredPosition({std::nanf(""), 0});
    child->SetSizeDelta({std::numeric_limits<float>::infinity(), 1});
    EXPECT_EQ(child->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(child->sizeDelta(), Vector2(100, 50));
    EXPECT_TRUE(log().Contains("RectTransform 'Child': anchoredPosition is not a finite value; ignored"));
    EXPECT_TRUE(log().Contains("RectTransform 'Child': sizeDelta is not a finite value; ignored"));
}

}  // namespace
