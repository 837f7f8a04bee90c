/*
 * Drives a real widget tree through the sink, either from a parsed script or by direct calls, and
 * checks what the widgets, the keyboard and the key event receive. A script is fed one frame at a
 * time and the world is stepped after each feed, so a tap has reached its widget before the next
 * line can depend on it. One test skips the script and checks only how widget paths are resolved.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/GameInputSink.h"
#include "engine/backend/InputScript.h"
#include "engine/backend/WidgetPath.h"
#include "engine/platform/TouchScreenKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

// Holds one sink and one script per test. Play leaves its results in the script, so tests read
// failures and timeouts from it afterwards.
class ScriptedWidgets : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        sink = std::make_unique<engine::GameInputSink>(world());
    }
    // The sink was built on the world, so it goes before the base class tears that world down.
    void TearDown() override {
        sink.reset();
        UIFixture::TearDown();
    }
    Button* AddButton(const std::string& name, engine::Transform* parent, Vector2 centre) {
        Button* b = CreateButton(name, parent, name);
        Place(b->rectTransform(), centre, {300, 120});
        return b;
    }
    // A null parent means the canvas root. The panel is stretched over its parent.
    GameObject* Panel(const std::string& name, engine::Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : root());
        RectTransform::Of(*go)->Stretch();
        return go;
    }
    // Runs a script through the sink, a frame at a time, until it ends or `frames` have passed.
    engine::InputScript& Play(const std::string& text, int frames,
                              const std::function<void(int)>& perFrame = {}) {
        script.Parse(text, "script");
        for (int i = 0; i < frames && !script.finished(); ++i) {
            // Runs before the feed, so a change made for frame i is already visible to the script
            // in that same frame.
            if (perFrame) perFrame(i);
            // Script time starts at 0 on each call, whatever the world did earlier. The two sizes
            // are the screen the script's fractions would be scaled to.
            script.Feed(i * kFrame, 1248, 2688, *sink);
            Step();
        }
        return script;
    }

    std::unique_ptr<engine::GameInputSink> sink;
    engine::InputScript script;
};

TEST_F(ScriptedWidgets, PathsNameObjectsFromARootOrByTheirAncestorsAtAnyDepth) {
    GameObject* home = Panel("MenuHome");
    GameObject* inner = Panel("Buttons", &home->transform());
    Button* play = AddButton("bPlay", &inner->transform(), {624, 1000});
    GameObject* shop = Panel("MenuShop");
    Button* shopPlay = AddButton("bPlay", &shop->transform(), {624, 600});
    GameObject* langs = Panel("MenuLanguage");
    Button* en = AddButton("Lang", &langs->transform(), {300, 2000});
    Button* fr = AddButton("Lang", &langs->transform(), {900, 2000});
    Step();

    struct Case {
        const char* path;
        GameObject* expected;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(engine::FindWidget(world(), c.path), c.expected) << c.path;
    };
    check({{"Canvas/MenuHome/Buttons/bPlay", &play->gameObject()},
           {"*/MenuHome/bPlay", &play->gameObject()},
           {"*/Canvas/MenuHome/bPlay", &play->gameObject()},
           {"*/MenuShop/bPlay", &shopPlay->gameObject()},
           {"*/bPlay", &play->gameObject()},
           {"*/MenuLanguage/Lang", &en->gameObject()},
           {"*/Lang[1]", &fr->gameObject()},
           {"Canvas/MenuLanguage/Lang[1]", &fr->gameObject()},
           {"Canvas/MenuLanguage[0]/Lang[0]", &en->gameObject()},
           {"Canvas/MenuLanguage/Lang[2]", nullptr},
           {"*/MenuShop/MenuHome/bPlay", nullptr},
           {"*/MenuHome/MenuShop/bPlay", nullptr},
           {"Canvas/MenuHome/bPlay", nullptr},
           {"*/", nullptr},
           {"Canvas//MenuHome", nullptr},
           {"Canvas/MenuHome/", nullptr},
           {"", nullptr}});

    // A hidden object is passed over for the next showing one, and its index still counts.
    home->SetActive(false);
    en->gameObject().SetActive(false);
    // With the first Lang hidden, a bare "Lang" moves on to the second, while Lang[0] still means
    // the hidden one and finds nothing.
    check({{"*/bPlay", &shopPlay->gameObject()},
           {"*/MenuHome/bPlay", nullptr},
           {"*/Lang", &fr->gameObject()},
           {"*/Lang[0]", nullptr},
           {"*/Lang[1]", &fr->gameObject()}});
}

TEST_F(ScriptedWidgets, AScriptWaitsForAButtonThenTapsTheSecondOfItsName) {
    GameObject* langs = Panel("MenuLanguage");
    AddButton("Lang", &langs->transform(), {300, 2000});
    Button* fr = AddButton("Lang", &langs->transform(), {900, 2000});
    int frClicks = 0;
    fr->onClick.Add([&] { ++frClicks; });
    // Hidden from the start, so the wait cannot be met on its first check.
    langs->SetActive(false);
    // The menu shows up two seconds in.
    Play(R"({"wait": "*/MenuLanguage/Lang[1]", "timeout": 5}
{"t": 0, "tap": "*/MenuLanguage/Lang[1]"}
)",
         400, [&](int frame) {
             if (frame == 120) langs->SetActive(true);
         });
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(script.failures(), 0) << log().Dump();
    EXPECT_EQ(frClicks, 1);
}

TEST_F(ScriptedWidgets, TypedTextGoesToTheFocusedFieldUntilReturnSubmitsIt) {
    InputField* field = CreateInputField("pwdInput", root(), "Password");
    Place(field->rectTransform(), {624, 2000}, {640, 100});
    std::vector<std::string> ends;
    field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    std::vector<std::string> keys;
    sink->onKey.Add([&](const std::string& k) { keys.push_back(k); });
    Step();
    EXPECT_FALSE(sink->wantsText());

    // "abcd" loses its d, gains an é and is submitted by the first Return. The later text and
    // Return then find no focused field.
    Play(R"({"t": 0.1, "tap": "Canvas/pwdInput"}
{"t": 0.2, "text": "abcd"}
{"t": 0.3, "key": "Backspace"}
{"t": 0.4, "text": "\u00e9"}
{"t": 0.5, "key": "Return"}
{"t": 0.6, "text": "late"}
{"t": 0.7, "key": "Return"}
)",
         60);
    // The é is two bytes in UTF-8, written out here so the source file's encoding does not matter.
    EXPECT_EQ(field->text(), "abc\xC3\xA9");
    // One entry only: the second Return must not submit the field again.
    EXPECT_EQ(ends, std::vector<std::string>{"abc\xC3\xA9"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(sink->wantsText());
    // Typing with nothing focused is a failed step; the key with nothing focused is the game's.
    EXPECT_EQ(script.failures(), 1);
    EXPECT_TRUE(log().Contains("Typed text 'late': no field has the keyboard"));
    // Backspace and the first Return are absent because the field consumed them.
    EXPECT_EQ(keys, std::vector<std::string>{"Return"});
}

TEST_F(ScriptedWidgets, WithoutAFieldTheOnScreenKeyboardTakesTheText) {
    auto kb = engine::TouchScreenKeyboard::Open("Ab");
    EXPECT_TRUE(sink->wantsText());
    EXPECT_TRUE(sink->Text("cd"));
    // "Ab" plus "cd" is "Abcd", and Backspace leaves "Abc".
    sink->Key("Backspace");
    EXPECT_EQ(kb->text(), "Abc");
    // The line break acts as Done: "e" is added, the keyboard closes and the "f" after it is
    // dropped, yet the call still reports success.
    EXPECT_TRUE(sink->Text("e\nf"));
    EXPECT_EQ(kb->text(), "Abce");
    EXPECT_EQ(kb->status(), engine::TouchScreenKeyboard::Status::Done);
    EXPECT_FALSE(sink->wantsText());
}

}  // namespace
