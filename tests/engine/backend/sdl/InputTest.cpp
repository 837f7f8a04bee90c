/*
 * Pushes synthetic SDL events into the real event queue and checks what comes out at the far end:
 * pan updates, ad clicks, keyboard text or game keys. Polling the backend takes events from SDL,
 * and a world step then dispatches them, so a test needs both before it looks at results. Window
 * positions have y down while game positions have y up, which is why many expected values subtract
 * from kHeight. Full-screen ads, banners and the on-screen keyboard get input ahead of the game,
 * and several tests check that nothing leaks past them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/backend/GameInputSink.h"
#include "engine/backend/sdl/SdkOverlay.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/PanRecognizer.h"
#include "engine/platform/TouchScreenKeyboard.h"
#include "engine/render/Camera.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

namespace sdl_test {
namespace {
using namespace engine;
using State = PanRecognizer::State;

// Takes window pixels and only queues the event; nothing sees it until the backend polls. A failed
// ASSERT here returns from this helper alone, so the calling test carries on.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type may be filled in.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Positions are fractions of the window from 0 to 1, not pixels. The touch device is the same for
// all calls, so fingers differ only by their id.
void PushFinger(Uint32 type, SDL_FingerID finger, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Connects the backend to a sink and records each pan update, so an empty list means that no press
// got through to the game.
class SdlInput : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A fatal failure in the base class only returns from its own SetUp, so without this check
        // the lines below would use a backend that may not be there.
        if (HasFatalFailure()) return;
        sink = std::make_unique<GameInputSink>(world());
        backend().SetInputSink(sink.get());
        Input::Of(world()).AddRecognizer(pan);
        // Values are copied at each update, because the recognizer goes on changing during the
        // gesture.
        pan.SetStateUpdated([this](PanRecognizer& p) {
            seen.push_back({p.state(), p.delta(), p.distance()});
        });
    }
    void TearDown() override {
        // Done while the world still exists, since looking up its Input needs it.
        Input::Of(world()).RemoveRecognizer(pan);
        SdlFixture::TearDown();
    }
    // Delivers what is queued in SDL, then runs a frame so the input phase dispatches it.
    void Pump() {
        ASSERT_TRUE(backend().PollEvents());
        Step(1);
    }
    struct Seen {
        State state;
        Vector2 delta, distance;
    };
    std::vector<State> States() const {
        std::vector<State> s;
        for (auto& x : seen)
            s.push_back(x.state);
        return s;
    }

    std::unique_ptr<GameInputSink> sink;
    PanRecognizer pan;
    std::vector<Seen> seen;
};

TEST_F(SdlInput, MouseDragThroughTheEventQueueIsAOneFingerPan) {
    // One pump per event gives each move its own frame, so the two moves arrive as two deltas.
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 400);
    Pump();
    PushMouse(SDL_MOUSEMOTION, 130, 380);
    Pump();
    PushMouse(SDL_MOUSEMOTION, 170, 330);
    Pump();
    PushMouse(SDL_MOUSEBUTTONUP, 170, 330);
    Pump();

    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().state, State::Ended);
    // Screen space has y up: moving up the window is a positive y delta.
    std::vector<Vector2> moves;
    // A Began with no movement is just the press and is left out; a Began that already carries
    // movement counts as a move.
    for (auto& s : seen)
        if (s.state == State::Executing || (s.state == State::Began && s.delta != Vector2(0)))
            moves.push_back(s.delta);
    ASSERT_EQ(moves.size(), 2u) << ::testing::PrintToString(States().size());
    // From 100,400 to 130,380 is 30 right and 20 up, and the next move is 40 right and 50 up.
    // Together they make the 70,70 below.
    EXPECT_EQ(moves[0], Vector2(30, 20));
    EXPECT_EQ(moves[1], Vector2(40, 50));
    EXPECT_EQ(seen.back().distance, Vector2(70, 70));
    EXPECT_EQ(pan.startFocus(), Vector2(100, kHeight - 400));
}

TEST_F(SdlInput, TouchesAreFractionsOfTheWindowAndOnlyTheFirstFingerPlays) {
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 4, 0.1f, 0.1f);  // a second finger is ignored
    Pump();
    // The second finger's motion is queued first, so if it were followed it would show up in the
    // distance. The expected distance is the first finger's alone, 0.25 - 0.5 of the width.
    PushFinger(SDL_FINGERMOTION, 4, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 3, 0.25f, 0.5f);
    Pump();
    PushFinger(SDL_FINGERUP, 3, 0.25f, 0.5f);
    Pump();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().state, State::Ended);
    EXPECT_EQ(seen.back().distance, Vector2(-0.25f * kWidth, 0));
    EXPECT_EQ(pan.startFocus(), Vector2(0.5f * kWidth, 0.5f * kHeight));
}

TEST_F(SdlInput, AWiderWindowKeepsThePortraitFrameBetweenBarsAndTheMouseMapsIntoIt) {
    SDL_Window* window = backend().window();
    SDL_SetWindowSize(window, 3 * kWidth, kHeight);
    // A destructor restores the window size even when an ASSERT leaves the test early.
    struct Restore {
        SDL_Window* w;
        ~Restore() {
            SDL_SetWindowSize(w, kWidth, kHeight);
            backend_->Draw();
        }
    } restore{window};
    Pump();
    backend().Draw();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    ASSERT_EQ(dw, 3 * kWidth) << "the video driver keeps its window size";
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);

    // A press on a bar is on nothing; one in the middle of the window is the middle of the game.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, kHeight / 2);
    PushMouse(SDL_MOUSEBUTTONUP, 10, kHeight / 2);
    Pump();
    EXPECT_TRUE(seen.empty());
    PushMouse(SDL_MOUSEBUTTONDOWN, 3 * kWidth / 2, kHeight / 2);
    Pump();
    // The height is unchanged, so the scale is 1 and 40 window pixels are 40 game pixels.
    PushMouse(SDL_MOUSEMOTION, 3 * kWidth / 2 + 40, kHeight / 2);
    Pump();
    PushMouse(SDL_MOUSEBUTTONUP, 3 * kWidth / 2 + 40, kHeight / 2);
    Pump();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(pan.startFocus(), Vector2(kWidth / 2, kHeight - kHeight / 2));
    EXPECT_EQ(seen.back().distance, Vector2(40, 0));

    // Screenshots hold the game's frame, not the bars.
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(backend().ReadPixels(rgba));
    // Four bytes a pixel for one frame width, not for the three that the window has.
    EXPECT_EQ(rgba.size(), static_cast<size_t>(kWidth) * kHeight * 4);
}

TEST_F(SdlInput, FullScreenAdTakesTheTapThatClosesIt) {
    auto& ads = sdk::AdMediation::Get();
    ads.Initialize();
    // Frames run between the ad calls, so the test does not rely on them finishing at once.
    Step(10);
    ads.LoadInterstitial("inter");
    Step(10);
    ASSERT_TRUE(ads.IsInterstitialReady("inter"));
    ads.ShowInterstitial("inter");
    Step(1);
    ASSERT_TRUE(ads.isShowingFullscreenAd());

    // The ad covers the screen: the middle of the frame is its dark page or its card, not the clear colour.
    Frame f = Render();
    Rgb top = f.At(kWidth / 2, 20);
    // The three channels together stay below 90, so they average under 30 out of 255.
    EXPECT_LT(top.r + top.g + top.b, 90);

    PushMouse(SDL_MOUSEBUTTONDOWN, 150, 300);
    PushMouse(SDL_MOUSEBUTTONUP, 150, 300);
    // Press and release are polled together, so the release must be kept from the game too, even
    // though the ad may close during this pump.
    Pump();
    EXPECT_FALSE(ads.isShowingFullscreenAd());
    EXPECT_TRUE(seen.empty()) << "the game saw the tap that closed the ad";

    // Once it is gone, taps reach the game again.
    PushMouse(SDL_MOUSEBUTTONDOWN, 150, 300);
    Pump();
    EXPECT_FALSE(seen.empty());
}

TEST_F(SdlInput, BannerTapClicksTheBannerAndNothingElse) {
    auto& ads = sdk::AdMediation::Get();
    ads.Initialize();
    Step(10);
    int clicks = 0;
    ads.banner.onClicked.Add([&](const std::string&, const sdk::AdInfo&) { ++clicks; });
    ads.CreateBanner("banner", sdk::BannerPosition::BottomCenter, false);
    ads.ShowBanner("banner");
    Step(10);
    ASSERT_TRUE(ads.isShowingBanner());
    // Takes the same position and adaptive flag values as the banner created above, so this is the
    // rectangle to tap. Its y starts at the bottom of the screen.
    Rect r = gl::SdkOverlay::BannerRect(static_cast<int>(sdk::BannerPosition::BottomCenter), false, kWidth,
                                        kHeight);
    EXPECT_EQ(r.yMin(), 0.f);
    EXPECT_NEAR(r.width, 320.f * kWidth / 360.f, 1.f);
    EXPECT_NEAR(r.height, 50.f * kWidth / 360.f, 1.f);

    Frame f = Render();
    // Four pixels in from the banner's right edge and three up from the bottom of the frame, as
    // rows here count from the top.
    Rgb inBanner = f.At(kWidth / 2 + static_cast<int>(r.width / 2) - 4, kHeight - 3);
    EXPECT_GT(inBanner.r, 220);

    // The rectangle has y up, so its centre is flipped back into window coordinates for the mouse.
    int tapX = static_cast<int>(r.center().x), tapY = kHeight - static_cast<int>(r.center().y);
    PushMouse(SDL_MOUSEBUTTONDOWN, tapX, tapY);
    PushMouse(SDL_MOUSEBUTTONUP, tapX, tapY);
    Pump();
    Step(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SdlInput, EscapeIsBackAndClosesTheKeyboardFirst) {
    std::vector<std::string> keys;
    sink->onKey.Add([&](const std::string& k) { keys.push_back(k); });
    auto kb = TouchScreenKeyboard::Open("Ab");
    ASSERT_TRUE(backend().PollEvents());  // starts text input for the open keyboard
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is "été", five bytes for three characters. Backspace must remove both bytes of the
    // last é, which leaves "Abét".
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9t\xC3\xA9");
    SDL_PushEvent(&text);
    PushKey(SDLK_BACKSPACE);
    Pump();
    EXPECT_EQ(kb->text(), "Ab\xC3\xA9t");
    PushKey(SDLK_ESCAPE);
    Pump();
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Canceled);
    // The first Escape was used up by cancelling the keyboard. Only the second, with nothing open,
    // reaches the game as a key.
    EXPECT_TRUE(keys.empty());
    PushKey(SDLK_ESCAPE);
    Pump();
    EXPECT_EQ(keys, std::vector<std::string>{"Escape"});
}

TEST_F(SdlInput, AFieldThatTakesTheKeyboardStartsTextInputUntilItLosesFocus) {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    ui::InputField* field = ui::CreateInputField("valueInput", &canvas->transform());
    std::vector<std::string> ends;
    field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    Step(1);
    ASSERT_TRUE(backend().PollEvents());
    EXPECT_FALSE(SDL_IsTextInputActive());

    // A click on the field (the middle of the window) gives it the keyboard.
    PushMouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2);
    PushMouse(SDL_MOUSEBUTTONUP, kWidth / 2, kHeight / 2);
    Pump();
    ASSERT_TRUE(field->isFocused());
    // Focus changed during the step, after that pump had polled, so another poll is needed before
    // SDL's text input follows it. The same holds after Return below.
    ASSERT_TRUE(backend().PollEvents());
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Backspace turns "2.5x" into "2.5", and pasting "0" from the clipboard makes it "2.50".
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "2.5x");
    SDL_PushEvent(&text);
    PushKey(SDLK_BACKSPACE);
    SDL_SetClipboardText("0");
    SDL_Event paste{};
    paste.type = SDL_KEYDOWN;
    paste.key.keysym.sym = SDLK_v;
    // The modifier makes this Ctrl+V, a paste rather than a typed letter.
    paste.key.keysym.mod = KMOD_LCTRL;
    paste.key.state = SDL_PRESSED;
    SDL_PushEvent(&paste);
    Pump();
    EXPECT_EQ(field->text(), "2.50");
    PushKey(SDLK_RETURN);
    Pump();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"2.50"});
    ASSERT_TRUE(backend().PollEvents());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the window goes back to plain keys";
}

TEST_F(SdlInput, ScriptedWidgetTapsPressButtonsAndRefuseHiddenOnes) {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    ui::Button* button = ui::CreateButton("Play", &canvas->transform(), "Play");
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Step(1);
    // The call reports that the tap was accepted; the click is counted after a step has dispatched
    // it.
    EXPECT_TRUE(backend().playerInput().TapWidget("Canvas/Play"));
    Step(1);
    EXPECT_EQ(clicks, 1);
    button->gameObject().SetActive(false);
    // A hidden button is refused at once, and the log names the path so a failing script can be
    // traced.
    EXPECT_FALSE(backend().playerInput().TapWidget("Canvas/Play"));
    EXPECT_TRUE(log().Contains("Scripted tap on 'Canvas/Play'"));
}

}  // namespace
}  // namespace sdl_test
