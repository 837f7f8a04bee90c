/*
 * Checks when widgets report a change and what they show afterwards. Each event test records the
 * values its listener receives, then compares the whole list, so a missing, extra or misordered
 * event fails. Setters report only when the stored value really changes, after clamping or
 * filtering, and the WithoutNotify variants store and redraw silently. Values that are not numbers
 * leave the widget as it was and write a log line.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::ui;
using ChangeEvents = ui_test::UIFixture;

// The toggle starts on, so the first SetIsOn(true) reports nothing. The silent switch to on makes
// the next SetIsOn(true) a repeat as well, which leaves just the two changes to off.
TEST_F(ChangeEvents, AToggleReportsOnlyRealChangesAndShowsItsCheckWhileOn) {
    Toggle* t = CreateToggle("bVibration", root(), "Vibration");
    std::vector<bool> seen;
    t->onValueChanged.Add([&](bool v) { seen.push_back(v); });
    t->SetIsOn(true);
    t->SetIsOn(false);
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true);
    t->SetIsOn(true);
    t->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_EQ(t->graphic()->rendererAlpha(), 0.f);
    // The silent setter still has to update the check graphic.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(t->graphic()->rendererAlpha(), 1.f);
}

TEST_F(ChangeEvents, AToggleGroupTurnsTheOthersOffBeforeTheNewOneReports) {
    auto* group = CreateUIObject("Tabs", root())->AddComponent<ToggleGroup>();
    Toggle* a = CreateToggle("a", &group->transform(), "A");
    Toggle* b = CreateToggle("b", &group->transform(), "B");
    // Toggles start on, so b is switched off before joining; the group then begins with a alone
    // on.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    // This local list hides the fixture's log() within the test.
    std::vector<std::string> log;
    a->onValueChanged.Add([&](bool v) { log.push_back(std::string("a=") + (v ? "on" : "off")); });
    b->onValueChanged.Add([&](bool v) { log.push_back(std::string("b=") + (v ? "on" : "off")); });
    b->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a=off", "b=on"}));
    // The one that is on cannot be tapped off while the group may not be empty.
    b->OnPointerClick({});
    EXPECT_TRUE(b->isOn());
    group->SetAllowSwitchOff(true);
    b->OnPointerClick({});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ChangeEvents, ASliderClampsRoundsAndReportsOnlyRealChanges) {
    Slider* s = CreateSlider("sSoundEffect", root());
    s->SetMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // Changes are judged after clamping to the maximum of 10: 20 is stored and reported as 10, and
    // 15 also becomes 10, so it reports nothing.
    s->SetValue(3);
    s->SetValue(3);
    s->SetValue(20);
    s->SetValue(15);
    s->SetValueWithoutNotify(0);
    s->SetValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    EXPECT_TRUE(log().Contains("Slider 'sSoundEffect': value is not a number; ignored"));

    s->SetWholeNumbers(true);
    struct Case {
        float in, expected;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last case clamps -3
    // to the minimum of 0, which the normalized value below relies on.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{7.4f, 7}, Case{-3, 0}}) {
        s->SetValue(c.in);
        EXPECT_EQ(s->value(), c.expected) << c.in;
    }
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
}

TEST_F(ChangeEvents, ADropdownsOptionsAndValue) {
    Dropdown* d = CreateDropdown("abDropdown", root());
    std::vector<int> seen;
    d->onValueChanged.Add([&](int v) { seen.push_back(v); });
    // Empties the list first, so that the count of three covers just the options added here. The
    // second AddOptions appends.
    d->ClearOptions();
    d->AddOptions({"control", "1-a"});
    d->AddOptions({"1-b"});
    ASSERT_EQ(d->options().size(), 3u);
    EXPECT_EQ(d->options()[1].text, "1-a");
    EXPECT_EQ(d->captionText()->text(), "control");
    d->SetValue(1);
    d->SetValue(1);
    d->SetValue(9);  // clamped to the last option
    d->SetValue(2);
    // The 9 is clamped to index 2 and reported as 2, which makes the following SetValue(2) a
    // repeat.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(d->captionText()->text(), "1-b");
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    // Clearing moves the value from 2 to 0 without an event.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(d->captionText()->text(), "");
}

TEST_F(ChangeEvents, AnInputFieldFiltersAndReportsItsText) {
    InputField* f = CreateInputField("customInput", root(), "value");
    std::vector<std::string> seen;
    f->onValueChanged.Add([&](const std::string& t) { seen.push_back(t); });
    f->SetText("20");
    f->SetText("20");
    f->SetTextWithoutNotify("1");
    // The repeated "20" and the silent "1" add nothing to the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"20"}));
    EXPECT_FALSE(f->placeholder()->enabled());
    f->SetText("");
    EXPECT_TRUE(f->placeholder()->enabled());

    struct Case {
        InputField::ContentType type;
        int limit;
        const char* in;
        const char* expected;
    };
    using CT = InputField::ContentType;
    // A limit of 0 means no limit. The limit counts characters, not bytes: "hél" is three
    // characters but four bytes in UTF-8. It applies after filtering, so the Pin case drops the
    // letter and then keeps 1234. Integers keep a minus just at the front, decimals keep their
    // first point and addresses their first @.
    for (Case c : {Case{CT::Standard, 0, "a b\nc", "a bc"}, Case{CT::Standard, 3, "héllo", "hél"},
                   Case{CT::IntegerNumber, 0, "-12-3.4x", "-1234"},
                   Case{CT::DecimalNumber, 0, "0.1.5", "0.15"}, Case{CT::Alphanumeric, 0, "ab_c9!", "abc9"},
                   Case{CT::Pin, 4, "12a345", "1234"}, Case{CT::EmailAddress, 0, "a@b@c d", "a@bcd"}}) {
        EXPECT_EQ(InputField::Validate(c.in, c.type, InputField::LineType::SingleLine, c.limit), c.expected)
            << c.in;
    }

    f->SetContentType(CT::IntegerNumber);
    f->ActivateInputField();
    f->AppendText("4");
    f->AppendText("x");
    f->Backspace();
    // In a single-line field the newline is not stored but ends the editing, so the text is "2"
    // and focus is gone. The rejected "x" raised no event.
    f->AppendText("2\n");
    EXPECT_EQ(f->text(), "2");
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(seen, (std::vector<std::string>{"20", "", "4", "", "2"}));
}

TEST_F(ChangeEvents, AnImageFillAmountStaysWithinZeroAndOne) {
    Image* img = CreateImage("iHeal", root());
    for (auto [in, expected] : {std::pair{-1.f, 0.f}, {0.25f, 0.25f}, {2.f, 1.f}}) {
        img->SetFillAmount(in);
        EXPECT_EQ(img->fillAmount(), expected) << in;
    }
    img->SetFillAmount(std::nanf(""));
    // The 1 is what the last loop case left behind.
    EXPECT_EQ(img->fillAmount(), 1.f);
    EXPECT_TRUE(log().Contains("Image 'iHeal': fillAmount is not a number; ignored"));
}

}  // namespace
