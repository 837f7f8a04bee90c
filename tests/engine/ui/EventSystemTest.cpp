/*
 * Feeds touches into the input system and checks who receives them: a widget of the UI or the pan
 * recogniser that stands for the world. The fixture class sets up a button in the middle of the
 * screen that counts its clicks and a pan that records its states, so a test can tell a click, a
 * swallowed touch and a touch passed on to the world apart. Tests place further widgets, Step so
 * that layout is current, then tap or drag at screen points worked out from the rectangles. Table
 * tests rebuild the world for each case.
 */
#include <string>
#include <vector>

#include "engine/input/PanRecognizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::Vector2;
using namespace engine::ui;
using PanState = engine::PanRecognizer::State;

class Touches : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Build();
    }
    // A button in the middle of the screen and a pan over the world.
    void Build() {
        // Build runs again after each Rebuild, so the counters are cleared here and not only by
        // their initialisers.
        clicks = 0;
        panStates.clear();
        button = CreateButton("bPlay", root(), "Play");
        Place(button->rectTransform(), {624, 1344}, {400, 200});
        button->onClick.Add([this] { ++clicks; });
        // Records each state the recogniser passes through. An empty vector therefore means that
        // the touch never reached it.
        pan.onStateUpdated = [this](engine::PanRecognizer& p) { panStates.push_back(p.state()); };
        input().AddRecognizer(pan);
    }
    // Starts over with an empty world, so a case cannot inherit a sorting order or a hidden panel
    // from the one before. The canvas must be created before Build, which hangs the button on it;
    // pointers into the old world are replaced on the way. A screen of 1248 by 2688 puts its
    // centre at (624, 1344).
    void Rebuild() {
        RecreateWorld();
        engine::ui::SetScreenSize(1248, 2688);
        canvas = CreateCanvas("Canvas");
        Build();
    }
    void TearDown() override {
        // The recogniser is a member of the test and the input only gets a reference to it, so it
        // is taken out before the fixture is torn down.
        input().RemoveRecognizer(pan);
        UIFixture::TearDown();
    }
    // Created after the button under the same parent, the panel is drawn above it and is first in
    // line for a touch at any point of the screen.
    Image* FullScreenPanel(const std::string& name) {
        Image* panel = CreateImage(name, root(), {0, 0, 0, 0.5f});
        panel->rectTransform().Stretch();
        return panel;
    }

    Button* button = nullptr;
    int clicks = 0;
    engine::PanRecognizer pan;
    std::vector<PanState> panStates;
    const Vector2 centre{624, 1344};
};

TEST_F(Touches, ATapOnAButtonRunsItsListenersAndStartsNoPan) {
    int second = 0;
    button->onClick.Add([&] { ++second; });
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(panStates.empty());

    // The label takes the touch for its button.
    Tap(centre + Vector2(150, 0));
    EXPECT_EQ(clicks, 2);

    // Outside any widget the touch is the world's.
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
    // Even a still tap takes the pan through Possible, Began and Ended, so panStates is a reliable
    // sign of touches that went to the world.
    EXPECT_EQ(panStates, (std::vector<PanState>{PanState::Possible, PanState::Began, PanState::Ended}));
}

TEST_F(Touches, PressAndReleaseMustLandOnTheSameButton) {
    Button* other = CreateButton("bOther", root(), "Other");
    Place(other->rectTransform(), {624, 600}, {400, 200});
    int otherClicks = 0;
    other->onClick.Add([&] { ++otherClicks; });

    // A Step after each event makes the press, the move and the release separate frames. The
    // release lands on the other button, which was never pressed, so neither one clicks.
    input().InjectDown(0, centre);
    Step();
    input().InjectMove(0, {624, 600});
    Step();
    input().InjectUp(0, {624, 600});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);

    // Leaving and coming back before the release still clicks.
    input().InjectDown(0, centre);
    // All four events are handled within one Step here. The excursion to (100, 100) passes over no
    // widget, yet starts no pan, because the touch belongs to the button from its press on.
    input().InjectMove(0, {100, 100});
    input().InjectMove(0, centre);
    input().InjectUp(0, centre);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(panStates.empty());
}

TEST_F(Touches, WhatBlocksTheButtonUnderneath) {
    struct Case {
        const char* what;
        std::function<void(Image& panel)> setUp;
        int expectedClicks;
        bool expectPan;
    };
    // expectPan is false throughout: where the panel lets the touch pass, the button beneath takes
    // it, so the world gets it in no case.
    const std::vector<Case> cases = {
        {"a full-screen panel above it", [](Image&) {}, 0, false},
        {"a panel that is not a raycast target", [](Image& p) { p.SetRaycastTarget(false); }, 1, false},
        {"a hidden panel", [](Image& p) { p.gameObject().SetActive(false); }, 1, false},
        {"a panel whose group lets touches through",
         [](Image& p) { p.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, 1, false},
        {"a panel drawn first (earlier sibling)", [](Image& p) { p.transform().SetAsFirstSibling(); }, 1,
         false},
        {"a panel on a lower-sorting canvas",
         [this](Image& p) {
             // Lifts the button's canvas to 5, above the panel's new canvas at 1.
             canvas->SetSortingOrder(5);
             Canvas* back = CreateCanvas("Back", 1);
             // Passing false keeps the local layout values instead of the world placement, so the
             // stretched panel fills its new canvas.
             p.transform().SetParent(&back->transform(), false);
         },
         1, false},
        {"a panel on a higher-sorting canvas",
         [](Image& p) {
             Canvas* front = CreateCanvas("Front", 10);
             p.transform().SetParent(&front->transform(), false);
         },
         0, false},
    };
    for (const Case& c : cases) {
        Rebuild();
        Image* panel = FullScreenPanel("Panel");
        c.setUp(*panel);
        // The panel's change has to reach the lists before the tap, since touches are resolved
        // against what is drawn.
        Step();
        Tap(centre);
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
        EXPECT_EQ(!panStates.empty(), c.expectPan) << c.what;
    }
}

TEST_F(Touches, ANonInteractableButtonSwallowsTheTouchWithoutFiring) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"button not interactable", [this] { button->SetInteractable(false); }},
        {"group not interactable",
         [this] {
             engine::GameObject* g = CreateUIObject("Group", root());
             // The group fills the canvas, so the button keeps its place at the centre when it is
             // moved under it with its local values. Otherwise the tap could miss and the test
             // would prove nothing.
             g->GetComponent<RectTransform>()->Stretch();
             g->AddComponent<CanvasGroup>()->SetInteractable(false);
             button->transform().SetParent(&g->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        Rebuild();
        c.setUp();
        Step();
        Tap(centre);
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_TRUE(panStates.empty()) << c.what;
        std::string why;
        // The same reason is expected in both cases: a group's flag counts as the button's own.
        EXPECT_FALSE(events().CanTap(button->gameObject(), &why)) << c.what;
        EXPECT_EQ(why, "it is not interactable") << c.what;
    }
}

TEST_F(Touches, EveryListenerOfOneClickRunsEvenWhenAnEarlierOneDisablesTheButton) {
    std::vector<std::string> calls;
    button->onClick.RemoveAll();
    // Switches off and hides the button in the middle of its own click. The listener after it must
    // still run, while the one that it adds during the click has to wait for the next.
    button->onClick.Add([&] {
        calls.push_back("panel");
        button->SetInteractable(false);
        button->gameObject().SetActive(false);
    });
    button->onClick.Add([&] {
        calls.push_back("home");
        button->onClick.Add([&] { calls.push_back("late"); });
    });
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"panel", "home"}));

    button->gameObject().SetActive(true);
    button->SetInteractable(true);
    calls.clear();
    button->onClick.RemoveAll();
    auto h = button->onClick.Add([&] { calls.push_back("first"); });
    button->onClick.Add([&] {
        calls.push_back("second");
        // The first tap runs both listeners and then removes the first, so the second tap runs
        // only this one. That second run removes the same handle again, which must do no harm.
        button->onClick.Remove(h);
    });
    Tap(centre);
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(Touches, AThrowingListenerIsLoggedAndTheInputGoesOn) {
    // Added after the counting listener from Build. The second tap shows that the input survived
    // the first exception, and the log holds one entry for each tap.
    button->onClick.Add([] { throw std::runtime_error("menu fault"); });
    Tap(centre);
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log().Count("Exception in an event listener: menu fault"), 2);
}

TEST_F(Touches, DraggingASliderSetsItsValueAndReportsEachChange) {
    Slider* slider = CreateSlider("sVolume", root());
    Place(slider->rectTransform(), {624, 400}, {660, 60});
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    Step();
    // The handle slides over 600 units from x = 324 to 924.
    Drag({324, 400}, {624, 400}, 5);
    // Five steps of 60 pixels: x = 384 is 60 / 600 of the way, times 10 gives 1, and x = 624 gives
    // 5. The press at x = 324 means 0, which is no change and is not reported.
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(slider->value(), 5);
    EXPECT_TRUE(panStates.empty());
    // The fill follows.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.5f);
}

TEST_F(Touches, AnInputFieldAsksForTheKeyboardAndEndsEditingOnATapElsewhere) {
    InputField* field = CreateInputField("pwdInput", root(), "Password");
    Place(field->rectTransform(), {624, 2000}, {640, 100});
    field->SetContentType(InputField::ContentType::Password);
    field->SetCharacterLimit(8);
    std::vector<InputField::KeyboardRequest> requests;
    // The event belongs to the class and not to one field, which is why the field arrives as an
    // argument.
    InputField::onKeyboardRequested.Add(
        [&](InputField&, const InputField::KeyboardRequest& r) { requests.push_back(r); });
    std::vector<std::string> ends;
    field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    Step();

    Tap({624, 2000});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].secure);
    EXPECT_EQ(requests[0].characterLimit, 8);
    EXPECT_EQ(requests[0].placeholder, "Password");
    EXPECT_TRUE(field->isFocused());
    field->AppendText("secret");
    // Six stars for six letters: only the shown text is masked, and the end-edit event below still
    // delivers the word itself.
    EXPECT_EQ(field->textComponent()->text(), "******");

    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"secret"}));
}

TEST_F(Touches, ADropdownOpensItsListAndATapOnAnOptionSelectsIt) {
    Dropdown* dd = CreateDropdown("abDropdown", root());
    Place(dd->rectTransform(), {624, 1800}, {480, 100});
    dd->ClearOptions();
    dd->AddOptions({"control", "1-fast", "1-slow"});
    std::vector<int> changes;
    dd->onValueChanged.Add([&](int v) { changes.push_back(v); });
    Step();

    Tap({624, 1800});
    ASSERT_TRUE(dd->isExpanded());
    // Rows of 100 units hang below the drop-down: the third row's centre.
    Tap({624, 1750 - 250});
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dd->captionText()->text(), "1-slow");

    // A tap beside the open list closes it without a choice, and the button under it stays untouched.
    Tap({624, 1800});
    // The open list reaches from 1750 down to 1450 and the button's top edge is at 1444, so this
    // tap is just outside the list and right on the button.
    Tap(centre);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Touches, DraggingARowOfAScrollViewScrollsInsteadOfClicking) {
    ScrollRect* scroll = CreateScrollView("Quests", root());
    Place(scroll->rectTransform(), {624, 1344}, {800, 1000});
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content rests where the finger leaves it, so the offsets below are
    // exact.
    scroll->SetInertia(false);
    int rowClicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button* row = CreateButton("Row" + std::to_string(i), &scroll->content()->transform(), "Quest");
        row->rectTransform().SetSizeDelta({800, 200});
        row->onClick.Add([&] { ++rowClicks; });
    }
    Step();
    // Ten rows of 200 in a viewport of 1000 leave 1000 to scroll. Position 1 is the top.
    EXPECT_FLOAT_EQ(scroll->content()->rect().height, 2000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Drag({624, 1000}, {624, 1300}, 6);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 300);
    // 300 of the 1000 units are scrolled: 1 - 300 / 1000 = 0.7.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-5f);
    // Past the end it stays clamped.
    Drag({624, 1000}, {624, 2000}, 4);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 1000);

    // A row scrolled out of the viewport takes no touch there; a still tap clicks the row under it.
    Tap({624, 1900});
    EXPECT_EQ(rowClicks, 0);
    Tap({624, 1744});
    EXPECT_EQ(rowClicks, 1);
}

}  // namespace
