/*
 * Runs a small UI scene frame by frame and checks the draw lists that UISystem holds for it:
 * overlay batches for the screen, world batches for canvases placed in the scene. The tests build
 * widgets through the fixture, call Step so that layout and lists catch up, then read items,
 * counters or raycasts. The first four tests check what a list contains: order, colour, clipping
 * and world-space hits. The last three compare rebuildCount and overlayVersion around a change, to
 * show which changes rebuild lists and which canvases they touch.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vector2;

using DrawLists = ui_test::UIFixture;

// Flattens the overlay batches into object names, first drawn first. World-space batches are not
// visited, so a scene whose graphics are all on world-space canvases gives an empty vector.
std::vector<std::string> DrawOrder(engine::World& w) {
    std::vector<std::string> names;
    for (const CanvasBatch* b : UISystem::Of(w).overlayBatches())
        for (const DrawItem& item : b->items)
            names.push_back(item.graphic->gameObject().name());
    return names;
}

// Finds the item drawn for one graphic, or null when no overlay batch holds it, as for a hidden
// object. The pointer leads into a batch's own items, so the tests look it up again after a Step
// rather than keep it across a rebuild.
const DrawItem* ItemOf(engine::World& w, const Graphic* g) {
    for (const CanvasBatch* b : UISystem::Of(w).overlayBatches())
        for (const DrawItem& item : b->items)
            if (item.graphic == g) return &item;
    return nullptr;
}

// Creation order is mixed on purpose: sky is made after minimap but drawn first, because its
// canvas sorts at -1 and the other at 3. Within the root canvas the walk is depth first, so
// hudIcon comes between hud and its later sibling hud2.
TEST_F(DrawLists, CanvasesBySortingOrderThenParentsBeforeChildrenAndSiblingsInOrder) {
    Image* hud = CreateImage("hud", root());
    CreateImage("hudIcon", &hud->transform());
    Canvas* overlay = CreateCanvas("Overlay", 3);
    CreateImage("minimap", &overlay->transform());
    Canvas* under = CreateCanvas("Under", -1);
    CreateImage("sky", &under->transform());
    CreateImage("hud2", root());
    Step();
    EXPECT_EQ(DrawOrder(world()), (std::vector<std::string>{"sky", "hud", "hudIcon", "hud2", "minimap"}));
}

TEST_F(DrawLists, TheDrawnColourCombinesTintRendererAlphaAndGroupAlpha) {
    auto* group = CreateUIObject("menuFight", root())->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Button* b = CreateButton("bAttack", &group->transform(), "Attack");
    auto* img = b->GetComponent<Image>();
    img->SetColor({1, 0.5f, 1, 0.8f});
    b->SetInteractable(false);
    Step();
    const DrawItem* item = ItemOf(world(), img);
    ASSERT_NE(item, nullptr);
    // Read from the button rather than written as numbers, so the expectations below hold whatever
    // the default disabled colour is.
    const Color& disabled = b->colors().disabledColor;
    // Green is the image's own 0.5 times the disabled tint. The group's alpha of 0.5 must not
    // enter here; it scales the alpha channel only.
    EXPECT_FLOAT_EQ(item->color.g, 0.5f * disabled.g);
    EXPECT_FLOAT_EQ(item->color.a, 0.8f * disabled.a * 0.5f);

    // A group that is not interactable shows its selectables disabled too.
    b->SetInteractable(true);
    Step();
    // Back to the normal state, the tint contributes a factor of 1: 0.8 from the image times 0.5
    // from the group gives 0.4.
    EXPECT_FLOAT_EQ(ItemOf(world(), img)->color.a, 0.8f * 0.5f);
    // The button's own flag stays true here, so the disabled tint that returns can only come from
    // the group.
    group->SetInteractable(false);
    Step();
    EXPECT_FLOAT_EQ(ItemOf(world(), img)->color.a, 0.8f * disabled.a * 0.5f);
}

TEST_F(DrawLists, AMaskClipsWhatLiesBelowIt) {
    Image* view = CreateImage("Viewport", root());
    // A 400 by 400 view centred on (624, 1344) spans x 424 to 824 and y 1144 to 1544, which is the
    // clip rectangle expected below.
    Place(view->rectTransform(), {624, 1344}, {400, 400});
    view->gameObject().AddComponent<RectMask2D>();
    Image* row = CreateImage("row", &view->transform());
    row->rectTransform().SetSizeDelta({400, 1000});
    Step();
    const DrawItem* item = ItemOf(world(), row);
    ASSERT_TRUE(item && item->clipped);
    EXPECT_EQ(item->clip, Rect(424, 1144, 400, 400));
    // The row is 1000 high around y = 1344 and so reaches up to 1844, but the mask ends at 1544.
    // The point at 1600 is inside the row and outside the mask, so it hits nothing; 1400 is inside
    // both.
    EXPECT_EQ(events().Raycast({624, 1600}).graphic, nullptr);
    EXPECT_EQ(events().Raycast({624, 1400}).graphic, row);
}

TEST_F(DrawLists, WorldSpaceCanvasesDrawWithTheSceneAndTakeTouchesAlongTheViewRay) {
    engine::GameObject* monster = engine::GameObject::Create("Monster");
    monster->transform().SetPosition({0, 0, 10});
    Canvas* bar = CreateUIObject("statsBar", &monster->transform())->AddComponent<Canvas>();
    bar->SetRenderMode(Canvas::RenderMode::WorldSpace);
    bar->rectTransform().SetSizeDelta({200, 50});
    // At this scale the 200 by 50 bar measures 2 by 0.5 world units. With the 100 pixels per unit
    // used by the ray provider below, it covers 200 by 50 pixels around the screen centre.
    bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Button* b = CreateButton("bLevel", &bar->transform(), "12");
    // The button fills the bar, so the bar's edges are also the edges of what can be clicked.
    b->rectTransform().Stretch();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Step();
    ASSERT_EQ(UISystem::Of(world()).worldBatches().size(), 1u);
    // The button counts twice: its image and its label are separate graphics.
    EXPECT_EQ(UISystem::Of(world()).worldBatches()[0]->items.size(), 2u);
    EXPECT_TRUE(DrawOrder(world()).empty());

    // An orthographic view down +z, one world unit per 100 pixels around the screen centre.
    events().SetScreenRayProvider([](Vector2 p, engine::Ray& ray) {
        // Screen point (714, 1364), for example, becomes a ray from (0.9, 0.2, 0) straight along
        // +z.
        ray = engine::Ray({(p.x - 624) / 100, (p.y - 1344) / 100, 0}, {0, 0, 1});
        return true;
    });
    // The bar reaches 100 pixels sideways and 25 up from the centre, so an offset of (90, 20) is
    // inside and the next tap, 110 to the side, misses. One click in total.
    Tap({624 + 90, 1344 + 20});
    Tap({624 + 110, 1344});
    EXPECT_EQ(clicks, 1);
    // The rays start at z = 0 and the monster stands at z = 10, so the hit distance is the depth
    // of the bar.
    EXPECT_NEAR(events().Raycast({624, 1344}).distance, 10, 1e-4f);
}

// A world-space bar that moves, turns or scales keeps its lists, and the HUD keeps its own: the draw reads
// each matrix as it draws, and the touches take the new matrices. A local position written below the bar
// is layout's to drive back, so it rebuilds.
TEST_F(DrawLists, AWorldSpaceCanvasFollowsItsMonsterWithoutRebuilding) {
    engine::GameObject* monster = engine::GameObject::Create("Monster");
    monster->transform().SetPosition({0, 0, 10});
    Canvas* bar = CreateUIObject("statsBar", &monster->transform())->AddComponent<Canvas>();
    bar->SetRenderMode(Canvas::RenderMode::WorldSpace);
    bar->rectTransform().SetSizeDelta({200, 50});
    bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Button* b = CreateButton("bLevel", &bar->transform(), "12");
    // Half the width of the bar: 100 by 50 pixels on screen, so the button reaches 50 pixels
    // sideways and 25 up from its centre. The hit points below depend on these numbers.
    b->rectTransform().SetSizeDelta({100, 50});
    Place(CreateImage("hud", root())->rectTransform(), {100, 100}, {50, 50});
    events().SetScreenRayProvider([](Vector2 p, engine::Ray& ray) {
        ray = engine::Ray({(p.x - 624) / 100, (p.y - 1344) / 100, 0}, {0, 0, 1});
        return true;
    });
    Step();
    UISystem& ui = UISystem::Of(world());
    // The button's image or its label.
    auto onButton = [&](Vector2 p) {
        // A touch may land on the label, which is a child of the button, so the parent transform
        // is accepted as well.
        const Graphic* g = events().Raycast(p).graphic;
        return g && (&g->transform() == &b->transform() || g->transform().parent() == &b->transform());
    };

    struct Case {
        const char* what;
        std::function<void()> change;
        bool rebuilds;
        Vector2 hit;  // a screen point on the button afterwards
    };
    // The cases run in order on one scene and build on each other: the bar stays moved, then
    // turned, and the button stays scaled. Reordering them changes where the later hit points have
    // to be.
    const Case cases[] = {
        {"monster walks",
         [&] {
             // Three units right and one up is 300 and 100 pixels, the new centre of the button.
             monster->transform().SetPosition({3, 1, 10});
         },
         false,
         {624 + 300, 1344 + 100}},
        {"bar turns to the camera",
         [&] {
             // A quarter turn swaps the button's extents, so it now reaches 50 pixels up. The hit
             // point is 40 above the centre, which the unturned button, reaching only 25, would
             // miss.
             bar->transform().SetLocalEulerAngles({0, 0, 90});
         },
         false,
         {624 + 300, 1344 + 140}},
        {"button pulses",
         [&] {
             // Doubled, the button reaches 100 pixels up. The hit point lies 85 above the centre,
             // beyond the 50 of the previous case.
             b->transform().SetLocalScale({2, 2, 1});
         },
         false,
         {624 + 300, 1344 + 185}},
        // A direct write is adopted as the new anchored position; the bar's turn sends it up the screen.
        {"button written aside",
         [&] {
             // 500 local units at scale 0.01 are 5 world units or 500 pixels. The turned bar
             // points its x axis up, so the centre moves from 100 to 600 above the screen centre.
             b->transform().SetLocalPosition({500, 0, 0});
         },
         true,
         {624 + 300, 1344 + 600}},
    };
    for (const Case& c : cases) {
        // Lets the previous case settle before the counters are read, so that a late rebuild is
        // not counted against this one.
        Step(2);
        const uint64_t rebuilds = ui.rebuildCount(), overlay = ui.overlayVersion();
        c.change();
        Step();
        // Checked both ways: a case marked false fails if it rebuilds, and one marked true fails
        // if it does not. The overlay version must stay put in either case.
        EXPECT_EQ(ui.rebuildCount() > rebuilds, c.rebuilds) << c.what;
        EXPECT_EQ(ui.overlayVersion(), overlay) << c.what;
        EXPECT_TRUE(onButton(c.hit)) << c.what;
    }

    // Re-parented after the bar moved without a rebuild, the button keeps its place in the world.
    Canvas* other = CreateUIObject("otherBar")->AddComponent<Canvas>();
    other->SetRenderMode(Canvas::RenderMode::WorldSpace);
    other->rectTransform().SetSizeDelta({200, 50});
    other->transform().SetPosition({-2, 0, 10});
    other->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Step();
    monster->transform().SetPosition({0, -1, 10});
    Step();
    // Taken after the Step, so it already includes the monster's last move: y = -1 plus the 5
    // units the button sits up the turned bar, about (0, 4, 10).
    const engine::Vector3 before = b->transform().position();
    b->transform().SetParent(&other->transform());
    // The steps matter: layout runs again under the new parent, and an anchored position derived
    // from an outdated matrix would pull the button away from where it was.
    Step(2);
    EXPECT_LT(engine::Vec3::Distance(b->transform().position(), before), 1e-3f);
}

// A widget that changes marks the lists of its own root canvas: a bar's fill leaves the overlay's lists
// (and the vertices drawn from them) as they were, a HUD colour or a canvas turned world-space does not.
TEST_F(DrawLists, AWidgetsChangeRebuildsItsOwnRootCanvas) {
    // Created without a parent, so this canvas is a root of its own and not part of the HUD's.
    Canvas* bar = CreateUIObject("statsBar")->AddComponent<Canvas>();
    bar->SetRenderMode(Canvas::RenderMode::WorldSpace);
    Image* fill = CreateImage("fill", &bar->transform());
    Image* hud = CreateImage("hud", root());
    Step();
    UISystem& ui = UISystem::Of(world());
    auto worldItem = [&]() -> const DrawItem* {
        for (const CanvasBatch* b : ui.worldBatches())
            for (const DrawItem& item : b->items)
                if (item.graphic == fill) return &item;
        return nullptr;
    };

    struct Case {
        const char* what;
        std::function<void()> change;
        bool overlayRebuilt;
        std::function<bool()> shows;
    };
    // Also a sequence: "and back" needs the canvas that the case before it turned world-space. In
    // that middle state the overlay is empty and the world has two batches, the bar's and the
    // HUD's.
    const Case cases[] = {
        {"bar colour",
         [&] {
             fill->SetColor({1, 0, 0, 1});
         },
         false, [&] { return worldItem() && worldItem()->color == Color(1, 0, 0, 1); }},
        {"bar fill", [&] { fill->SetFillAmount(0.25f); }, false, [&] { return worldItem() != nullptr; }},
        {"bar resized",
         [&] {
             fill->rectTransform().SetSizeDelta({40, 10});
         },
         false, [&] { return fill->rectTransform().rect().width == 40; }},
        {"hud colour",
         [&] {
             hud->SetColor({0, 1, 0, 1});
         },
         true, [&] { return ItemOf(world(), hud)->color == Color(0, 1, 0, 1); }},
        {"root turned world-space", [&] { canvas->SetRenderMode(Canvas::RenderMode::WorldSpace); }, true,
         [&] { return ui.overlayBatches().empty() && ui.worldBatches().size() == 2; }},
        {"and back", [&] { canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay); }, true,
         [&] { return ItemOf(world(), hud) != nullptr && ui.worldBatches().size() == 1; }},
    };
    for (const Case& c : cases) {
        Step(2);
        const uint64_t rebuilds = ui.rebuildCount(), overlay = ui.overlayVersion();
        c.change();
        Step();
        // Each case rebuilds something, so the total always grows. The overlay version tells whose
        // lists it was, and the equality below also fails if a bar change touches the overlay.
        EXPECT_GT(ui.rebuildCount(), rebuilds) << c.what;
        EXPECT_EQ(ui.overlayVersion() > overlay, c.overlayRebuilt) << c.what;
        EXPECT_TRUE(c.shows()) << c.what;
    }
}

// A steady screen keeps its lists from frame to frame; each kind of change, made through a widget or only
// through a Transform, brings one rebuild that shows it.
TEST_F(DrawLists, ListsAreRebuiltOnlyWhenSomethingChanged) {
    auto* group = CreateUIObject("group", root());  // a bare rect: no widget of its own
    Image* back = CreateImage("back", &group->transform());
    Image* front = CreateImage("front", &group->transform());
    Place(back->rectTransform(), {300, 300}, {200, 200});
    Place(front->rectTransform(), {300, 300}, {100, 100});
    Text* label = CreateText("label", root(), "Hi", 40);
    Step();
    UISystem& ui = UISystem::Of(world());

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shows;
    };
    // One scene serves all cases, so order counts: the group is hidden before it is shown again,
    // and the screen size comes last because it moves the canvas centre that the other coordinates
    // are based on.
    const Case cases[] = {
        {"colour",
         [&] {
             front->SetColor({1, 0, 0, 1});
         },
         [&] { return ItemOf(world(), front)->color == Color(1, 0, 0, 1); }},
        // The group sits at the canvas's centre.
        {"transform moved",
         [&] {
             // Measured from the centre at (624, 1344), the image lands on (1124, 1844), far from
             // its old place at (300, 300) where it overlapped the other one.
             front->transform().SetLocalPosition({500, 500, 0});
         },
         [&] {
             return events().Raycast({624 + 500, 1344 + 500}).graphic == front;
         }},
        {"sibling order", [&] { front->transform().SetAsFirstSibling(); },
         [&] { return DrawOrder(world())[0] == "front"; }},
        {"bare rect hidden", [&] { group->SetActive(false); },
         [&] { return ItemOf(world(), back) == nullptr; }},
        {"bare rect shown", [&] { group->SetActive(true); },
         [&] { return ItemOf(world(), back) != nullptr; }},
        {"fill amount", [&] { back->SetFillAmount(0.5f); }, [&] { return true; }},
        {"text alignment", [&] { label->SetAlignment(TextAnchor::UpperLeft); }, [&] { return true; }},
        {"screen size", [&] { SetScreenSize(1080, 2340); },
         [&] { return canvas->transform().position() == engine::Vector3(540, 1170, 0); }},
    };
    for (const Case& c : cases) {
        // Three frames to settle, then three more in which the count may not move. Without this
        // check, lists rebuilt each frame would pass the rest of the loop.
        Step(3);
        uint64_t steady = ui.rebuildCount();
        Step(3);
        EXPECT_EQ(ui.rebuildCount(), steady) << "nothing changed before: " << c.what;
        c.change();
        Step();
        EXPECT_GT(ui.rebuildCount(), steady) << c.what;
        EXPECT_TRUE(c.shows()) << c.what;
    }
}

}  // namespace
