/*
 * Checks where layout groups put their children and how large they make them, in world or local
 * rects after a Step. The fixture supplies a vertical list that only positions its rows; the other
 * tests build a horizontal group that also sizes its children, and a scroll view whose content
 * grows with its rows. Expected values are sums of padding, row sizes and spacing.
 */
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::ui;
using engine::Vector2;

// A 600-wide list anchored at the top of a 1000-high container, rows of fixed heights, 10 apart, with
// padding 20 (left), 30 (top).
class Layouts : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        list = CreateUIObject("contentPlace", root());
        auto& rt = *RectTransform::Of(*list);
        rt.SetSizeDelta({600, 1000});
        group = list->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetPadding({20, 0, 30, 0});
        // With control and expansion off in both directions, the rows keep the sizes given in Row
        // and the group decides only their positions.
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
        group->SetChildControlWidth(false);
        group->SetChildForceExpandWidth(false);
    }
    // Adds a row at the end of the list, or of another parent if one is given. The width of 200
    // and the height hold only as long as the parent group does not control them.
    RectTransform* Row(const std::string& name, float height, engine::GameObject* parent = nullptr) {
        Image* img = CreateImage(name, &(parent ? parent : list)->transform());
        img->rectTransform().SetSizeDelta({200, height});
        return &img->rectTransform();
    }
    // Top of a row below the list's top edge.
    float Top(RectTransform* row) const {
        // World rects are compared, so the result does not depend on the anchors the group gives
        // its rows. Since y grows upwards, the top edge is yMax.
        Rect listRect = RectTransform::Of(*list)->worldRect();
        return listRect.yMax() - row->worldRect().yMax();
    }

    engine::GameObject* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(Layouts, AColumnReflowsWhenARowIsAddedOrHidden) {
    RectTransform* a = Row("a", 100);
    RectTransform* b = Row("b", 50);
    Step();
    EXPECT_FLOAT_EQ(Top(a), 30);
    // Padding 30, row a of 100 and one gap of 10 make 140.
    EXPECT_FLOAT_EQ(Top(b), 140);
    EXPECT_FLOAT_EQ(a->worldRect().x - RectTransform::Of(*list)->worldRect().x, 20);

    RectTransform* c = Row("c", 80);
    c->transform().SetSiblingIndex(0);
    Step();
    EXPECT_FLOAT_EQ(Top(c), 30);
    // The new first row pushes the others down by 80 + 10: a goes from 30 to 120 and b from 140 to
    // 230.
    EXPECT_FLOAT_EQ(Top(a), 120);
    EXPECT_FLOAT_EQ(Top(b), 230);

    a->gameObject().SetActive(false);
    Step();
    // A hidden row gives up its gap as well as its height: 30 + 80 + 10 = 120.
    EXPECT_FLOAT_EQ(Top(b), 120);

    // A row out of the layout keeps its own place; the next one takes the freed slot.
    b->gameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* d = Row("d", 20);
    Step();
    EXPECT_FLOAT_EQ(Top(d), 120);
}

TEST_F(Layouts, ControlledChildrenShareTheSpaceByPreferredAndFlexibleSizes) {
    engine::GameObject* row = CreateUIObject("tabs", root());
    RectTransform::Of(*row)->SetSizeDelta({1000, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(20);
    RectTransform* a = Row("a", 10, row);
    RectTransform* b = Row("b", 10, row);
    RectTransform* c = Row("c", 10, row);
    Step();
    // Forced expansion with nothing preferred: equal thirds of 960, full height.
    for (RectTransform* r : {a, b, c}) {
        EXPECT_NEAR(r->rect().width, 320, 1e-3f);
        EXPECT_NEAR(r->rect().height, 100, 1e-3f);
    }
    // Two widths and two gaps lie between the left edges of the first and the third child: 2 *
    // (320 + 20).
    EXPECT_NEAR(c->worldRect().x - a->worldRect().x, 680, 1e-3f);

    // With forced expansion still on, all three children would share the spare width, and the
    // flexible size given to b would not get all of it.
    h->SetChildForceExpandWidth(false);
    a->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(200);
    auto* le = b->gameObject().AddComponent<LayoutElement>();
    le->SetPreferredWidth(100);
    le->SetFlexibleWidth(1);
    c->gameObject().AddComponent<LayoutElement>()->SetMinWidth(50);
    Step();
    // 1000 - 40 spacing - 200 - 100 - 50 = 610 left over, all to the one flexible child.
    EXPECT_NEAR(a->rect().width, 200, 1e-3f);
    // Its preferred 100 plus the 610 left over.
    EXPECT_NEAR(b->rect().width, 710, 1e-3f);
    EXPECT_NEAR(c->rect().width, 50, 1e-3f);
}

TEST_F(Layouts, AFitterSizesTheContentToItsRowsAndTheScrollRangeFollows) {
    ScrollRect* scroll = CreateScrollView("questsParent", root());
    scroll->rectTransform().SetSizeDelta({800, 500});
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    RectTransform* content = scroll->content();
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(Row("quest" + std::to_string(i), 200, &content->gameObject()));
    Step();
    EXPECT_FLOAT_EQ(content->rect().height, 800);
    scroll->SetVerticalNormalizedPosition(0);
    // Four rows of 200 in a view of 500 leave 300 to scroll, and position 0 is the bottom end. The
    // offset is there at once, without a Step.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);

    // Two rows go: the content shrinks and the clamped view pulls it back.
    rows[0]->gameObject().SetActive(false);
    // One row is hidden and one destroyed, and both must drop out of the sum. The remaining 400
    // fit into the view of 500, so nothing is left to scroll and the offset returns to 0.
    engine::Destroy(&rows[1]->gameObject());
    Step(2);
    EXPECT_FLOAT_EQ(content->rect().height, 400);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

}  // namespace
