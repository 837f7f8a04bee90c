// A settings menu shipped as a template: its widgets come up as the file sets them and work under a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/content_ui/ContentUiFixture.h"

namespace contentui_test {
namespace {

using engine::Json;
using namespace engine::ui;

// Each test gets a freshly loaded menu that has already run one frame, so rectangles and anchors
// can be read at once.
class MenuTemplateTest : public ContentUiFixture {
protected:
    void SetUp() override {
        ContentUiFixture::SetUp();
        menu = Load("Ui/Menu");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the menu
        // pointer without checking it again.
        ASSERT_TRUE(menu);
        Step();  // the canvas covers the screen and the layout places the rows
    }

    // Looks up a component by the path of its object, counted from the menu's root. A missing
    // object or component is reported with that path and gives null; ASSERT macros return void and
    // so cannot be used in a function with a result.
    template <class T>
    T* Get(const char* path) {
        engine::Transform* t = menu->transform().Find(path);
        EXPECT_TRUE(t) << path;
        T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
        EXPECT_TRUE(c) << path;
        return c;
    }

    engine::GameObject* menu = nullptr;
};

TEST_F(MenuTemplateTest, EveryWidgetTakesUpTheFieldsTheFileGives) {
    // Covers the load and the first frame: a single warning there fails the test and prints the
    // log.
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
    auto* canvas = menu->GetComponent<Canvas>();
    auto* scaler = menu->GetComponent<CanvasScaler>();
    auto* panel = Get<Image>("Panel");
    auto* group = Get<VerticalLayoutGroup>("Panel");
    auto* toggles = Get<ToggleGroup>("Panel");
    auto* title = Get<Text>("Panel/Title");
    auto* play = Get<Button>("Panel/Play");
    auto* sound = Get<Toggle>("Panel/Sound");
    auto* music = Get<Toggle>("Panel/Music");
    auto* volume = Get<Slider>("Panel/Volume");
    auto* language = Get<Dropdown>("Panel/Language");
    auto* code = Get<InputField>("Panel/Code");
    // All lookups must succeed before the table is built, because its rows dereference these
    // pointers while they are initialised.
    ASSERT_TRUE(canvas && scaler && panel && group && toggles && title && play && sound && music && volume &&
                language && code);
    auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/Panel");
    ASSERT_TRUE(sprite);

    // Holding both sides as Json lets numbers, flags, strings and short lists share one
    // comparison; `what` names the row in a failure.
    struct Row {
        const char* what;
        Json actual, expected;
    };
    // Several rows depend on each other's numbers. The panel is 1148 wide and its padding takes 40
    // on each side, which leaves the title 1068; the title's top edge sits at -60, the top
    // padding. The volume is 7 in a range of 0 to 10, so the fill and handle anchors stand at 0.7.
    // They are written 0.7f because the anchors are floats, and the double 0.7 is a different
    // number. Colours are compared as the text that reflection writes for them, enums by name.
    const Row rows[] = {
        {"canvas sorting order", canvas->sortingOrder(), 5},
        {"scaler match", scaler->matchWidthOrHeight(), 0.5},
        {"panel size (stretched, inset)",
         {panel->rectTransform().rect().width, panel->rectTransform().rect().height},
         {1148, 2488}},
        {"panel sprite by path", panel->sprite() == sprite, true},
        {"panel image type", engine::EnumName(panel->type()), "Sliced"},
        {"panel colour", engine::reflect::ToJson(panel->color()), "#336699CC"},
        {"panel group alpha", Get<CanvasGroup>("Panel")->alpha(), 0.75},
        {"layout spacing", group->spacing(), 20},
        {"layout padding",
         {group->padding().left, group->padding().right, group->padding().top, group->padding().bottom},
         {40, 40, 60, 60}},
        {"layout alignment", engine::EnumName(group->childAlignment()), "UpperCenter"},
        {"layout child height control", group->childControlHeight(), false},
        {"title text", title->text(), "Settings"},
        {"title font size", title->fontSize(), 64},
        {"title style", engine::EnumName(title->fontStyle()), "Bold"},
        {"title alignment", engine::EnumName(title->alignment()), "MiddleCenter"},
        {"title placed by the layout below the padding",
         {title->rectTransform().rect().width, title->rectTransform().rect().height,
          title->rectTransform().offsetMax().y},
         {1068, 120, -60}},
        {"button pressed colour", engine::reflect::ToJson(play->colors().pressedColor), "#808080FF"},
        {"button normal colour kept", engine::reflect::ToJson(play->colors().normalColor), "#FFFFFFFF"},
        {"button target graphic is its image", play->targetGraphic() == Get<Image>("Panel/Play"), true},
        {"sound off", sound->isOn(), false},
        {"sound check mark", sound->graphic() == Get<Image>("Panel/Sound/Background/Checkmark"), true},
        {"sound check mark hidden", sound->graphic()->rendererAlpha(), 0},
        {"sound target graphic", sound->targetGraphic() == Get<Image>("Panel/Sound/Background"), true},
        {"toggles grouped",
         sound->group() == toggles && music->group() == toggles && toggles->toggles().size() == 2, true},
        {"music on", music->isOn(), true},
        // The value comes before its range in the file.
        {"volume range", {volume->minValue(), volume->maxValue(), volume->wholeNumbers()}, {0, 10, true}},
        {"volume value", volume->value(), 7},
        {"volume fill follows", volume->fillRect()->anchorMax().x, 0.7f},
        {"volume handle follows", volume->handleRect()->anchorMin().x, 0.7f},
        // The value comes before the options in the file.
        {"language value", language->value(), 1},
        {"language options",
         {language->options()[0].text, language->options()[1].text},
         {"English", "Français"}},
        {"language option image by path", language->options()[1].image == sprite, true},
        {"language caption", language->captionText()->text(), "Français"},
        {"language row height", language->itemHeight(), 90},
        // Filtered by the content type and the limit whatever the key order.
        {"code text", code->text(), "123"},
        {"code label", code->textComponent()->text(), "123"},
        {"code placeholder hidden", code->placeholder()->enabled(), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.what;
}

// Drives the widgets through screen positions and the event system, not by calling their handlers,
// so the toggle group takes part as it would under a finger.
TEST_F(MenuTemplateTest, TheInstantiatedButtonAndToggleAnswerTaps) {
    auto* play = Get<Button>("Panel/Play");
    auto* sound = Get<Toggle>("Panel/Sound");
    auto* music = Get<Toggle>("Panel/Music");
    ASSERT_TRUE(play && sound && music);
    int clicks = 0;
    play->onClick.Add([&] { ++clicks; });
    std::string why;
    // Asked before the tap, since the answer comes with a reason that a missing click would not
    // give.
    EXPECT_TRUE(EventSystem::Of(world()).CanTap(play->gameObject(), &why)) << why;

    Tap(EventSystem::ScreenCentre(play->rectTransform()));
    EXPECT_EQ(clicks, 1);

    // Both toggles write to one list, which makes the order between their events visible.
    std::vector<std::string> changes;
    sound->onValueChanged.Add(
        [&](bool on) { changes.push_back(std::string("sound ") + (on ? "on" : "off")); });
    music->onValueChanged.Add(
        [&](bool on) { changes.push_back(std::string("music ") + (on ? "on" : "off")); });
    // The tap lands on the background image, a child of the object that holds the toggle, so it
    // has to reach the toggle from there.
    Tap(EventSystem::ScreenCentre(Get<Image>("Panel/Sound/Background")->rectTransform()));
    // Music starts on and sound off in one group. Switching sound on turns music off, and music's
    // event arrives first.
    EXPECT_EQ(changes, (std::vector<std::string>{"music off", "sound on"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTemplateTest, RuntimeWritesToALiveWidgetGoThroughItsSetter) {
    auto* volume = Get<Slider>("Panel/Volume");
    ASSERT_TRUE(volume);
    std::vector<float> seen;
    volume->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // The range ends at 10, so writing 20 stores 10 and the listener hears that one clamped value.
    // A write past the setter would leave the listener silent and the fill at 0.7.
    ASSERT_TRUE(engine::reflect::WriteField(*volume, "value", 20));
    EXPECT_EQ(seen, std::vector<float>{10});
    EXPECT_EQ(volume->fillRect()->anchorMax().x, 1.f);
    // A reference to another object reads back as a path that starts below the menu's root.
    EXPECT_EQ(engine::reflect::ReadField(*volume, "fillRect"), "Panel/Volume/Fill Area/Fill");
}

TEST_F(MenuTemplateTest, AClonedMenuKeepsItsSettingsAndPointsAtItsOwnParts) {
    engine::GameObject* copy = engine::Instantiate(*menu);
    ASSERT_TRUE(copy);
    Step();
    auto* volume = copy->transform().Find("Panel/Volume")->gameObject().GetComponent<Slider>();
    auto* code = copy->transform().Find("Panel/Code")->gameObject().GetComponent<InputField>();
    ASSERT_TRUE(volume && code);
    EXPECT_EQ(volume->value(), 7.f);
    // A reference still pointing into the original would lie under `menu` and fail this check; the
    // copy's slider has to move the copy's fill.
    EXPECT_TRUE(volume->fillRect()->transform().IsChildOf(&copy->transform()));
    EXPECT_EQ(code->text(), "123");
    EXPECT_TRUE(code->textComponent()->transform().IsChildOf(&copy->transform()));
}

}  // namespace
}  // namespace contentui_test
