/*
 * Runs the game's window on SDL and OpenGL: it opens the window, draws and paces frames, reads
 * frames back and turns window events into game input. Each Draw renders the current world, then
 * the UI, then the ad overlay, either straight into the window or, when the window's shape differs
 * from the game's, into an off-screen frame copied between bars. Present wraps Draw with the swap
 * and the wait for the next frame. Mouse and touch are reduced to one pointer, converted to pixels
 * of the game's frame and offered to the overlay before the game's sink. Init must succeed before
 * anything is drawn, and Shutdown undoes it in reverse.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/backend/sdl/Batch2D.h"
#include "engine/backend/sdl/GlDevice.h"
#include "engine/backend/sdl/GlFunctions.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdkOverlay.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Screen.h"
#include "engine/platform/DisplayClock.h"
#include "engine/render/Camera.h"

#ifndef MIRAFEN_FONT_PATH
#define MIRAFEN_FONT_PATH ""
#endif

namespace engine {

// Player input with the SDK overlay in front of the game: presses on a full-screen ad or a banner stay
// with the overlay; everything else goes to the game's sink. Positions are window pixels from the top left.
class SdlBackend::PlayerInput : public InputSink {
public:
    explicit PlayerInput(SdlBackend& b) : b_(b) {}
    // HandleEvent calls the same Forward methods, so input sent through this sink and the real
    // mouse or finger share the overlay check and the pointer state.
    void PointerDown(float x, float y) override { b_.ForwardDown(x, y); }
    void PointerMove(float x, float y) override { b_.ForwardMove(x, y); }
    void PointerUp(float x, float y) override { b_.ForwardUp(x, y); }
    void Key(const std::string& name) override { b_.ForwardKey(name.c_str()); }
    // Names a widget instead of a point, so it goes straight to the game's sink without the
    // overlay's hit test.
    bool TapWidget(const std::string& path) override {
        if (b_.sink_) return b_.sink_->TapWidget(path);
        Log::Error("Scripted tap on '" + path + "': no widget system is running");
        return false;
    }
    bool Text(const std::string& utf8) override { return b_.ForwardText(utf8); }
    // `why` may be null; the reason is then left out and only the result tells.
    bool WidgetReady(const std::string& path, std::string* why) override {
        if (b_.sink_) return b_.sink_->WidgetReady(path, why);
        if (why) *why = "no widget system is running";
        return false;
    }
    bool wantsText() const override { return b_.sink_ && b_.sink_->wantsText(); }

private:
    SdlBackend& b_;
};

// Made with the backend rather than in Init, so playerInput() has an object to return at any time;
// it only keeps a reference back.
SdlBackend::SdlBackend() : playerInput_(std::make_unique<PlayerInput>(*this)) {}

SdlBackend::~SdlBackend() {
    Shutdown();
}

InputSink& SdlBackend::playerInput() {
    return *playerInput_;
}

// On failure returns false with the reason in error_. Once video has started, each failure stores
// its reason first and then calls Shutdown, which leaves error_ alone and takes down whatever was
// already made.
bool SdlBackend::Init(const LaunchOptions& options) {
    error_.clear();
    // With no display SDL would fall through to its offscreen driver: an invisible window nobody can play.
    auto set = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* v = std::getenv(name);
        return v && *v;
    };
    // Naming a driver in SDL_VIDEODRIVER passes this test, so the offscreen driver can still be
    // asked for on purpose.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error_ = "no display is set";
        return false;
    }
    // The mouse stays a mouse and touches stay touches: each arrives once and becomes the one finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Ctrl-C and SIGTERM belong to the program, which quits the way closing the window does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hints are set before this because SDL reads some of them, such as the signal handler
    // one, while its subsystems start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // SDL counts subsystem starts, so Shutdown must quit exactly once for this one; the flag
    // records that it is owed.
    videoStarted_ = true;

    // Width and height fall back to their defaults separately.
    int w = options.screenWidth > 0 ? options.screenWidth : kDefaultWidth;
    int h = options.screenHeight > 0 ? options.screenHeight : kDefaultHeight;
    SDL_Rect usable;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    // A requested width is taken as it is, and the offscreen driver has no desktop to fit.
    // Otherwise 40 units of the usable height stay free: 720x1280 on a desktop with 1000 usable
    // rows gives s = 0.75 and opens at 540x960.
    if (!offscreen && options.screenWidth <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.h > 0 && h > usable.h - 40) {
        // The default phone shape, shrunk to fit the desktop.
        float s = static_cast<float>(usable.h - 40) / static_cast<float>(h);
        w = std::max(1, static_cast<int>(std::lround(w * s)));
        h = std::max(1, static_cast<int>(std::lround(h * s)));
    }

    // Taken after the shrink and its rounding, so it is the shape of the window as opened.
    // UpdateSize fits the game's frame to this ratio from then on.
    aspect_ = static_cast<double>(w) / static_cast<double>(h);

    // SDL picks the window's pixel format from these attributes, so they have to be set before the
    // window is created. The stencil bits are for the outlines.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow("Mirafen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        Shutdown();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    // The entry points are looked up in the current context, which SDL_GL_CreateContext has just
    // made current; no call through gl:: may come before this.
    const char* missing = nullptr;
    if (!gl::Load(&missing)) {
        error_ = std::string("OpenGL lacks ") + (missing ? missing : "an entry point");
        Shutdown();
        return false;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise; the frame cap paces the rest.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode;
    // A refresh rate of 0 means SDL does not know it, and the cap keeps its earlier value. A 144
    // Hz display gives a cap of 144, a 24 Hz one is raised to 30.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        frameCap_ = std::max(30, mode.refresh_rate);

    device_ = std::make_unique<gl::Device>();
    if (!device_->Init()) {
        error_ = "the renderer does not start on this OpenGL";
        Shutdown();
        return false;
    }
    // Built in order of dependence: the batch needs the device, the overlay needs the batch and
    // the text, the UI needs all three. They are handed references, so Shutdown destroys the users
    // before what they use.
    scene_ = std::make_unique<gl::SceneRenderer>(*device_);
    text_ = std::make_unique<gl::TextRenderer>();
    text_->Init(MIRAFEN_FONT_PATH);
    batch_ = std::make_unique<gl::Batch2D>(*device_);
    overlay_ = std::make_unique<gl::SdkOverlay>(*batch_, *text_);
    ui_ = std::make_unique<gl::UiRenderer>(*device_, *batch_, *text_);
    ui_->InstallMeasurer();
    // The scene calls this in the middle of a camera's passes, so world-space canvases are drawn
    // over that camera's transparent objects and below its outlines.
    scene_->afterTransparent = [this](World& world, const gl::CameraView& view) {
        ui_->DrawWorldSpace(world, view);
    };
    int stencil = 0;
    if (SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil) == 0 && stencil < 8)
        Log::Warning("[Render] The window has no stencil buffer: outlines are not drawn");
    scene_->SetOutlinesEnabled(stencil >= 8);
    // Reads the real drawable size, which on a high-density display is larger than the window size
    // asked for, and gives it to Screen before the first frame.
    UpdateSize();
    Log::Info(std::string("[Render] OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) + ", " +
              std::to_string(width_) + "x" + std::to_string(height_) +
              (driver ? std::string(" (") + driver + ")" : std::string()));
    // SDL starts a desktop window with text input on; it belongs to a field that asks for the keyboard.
    SDL_StopTextInput();
    textInputOn_ = false;
    // The pacing starts from now, so the first Pace does not measure against a deadline from
    // before the window opened.
    nextFrame_ = std::chrono::steady_clock::now();
    DisplayClock::Start(nextFrame_);
    return true;
}

// Each handle is tested and then cleared, so this can follow an Init that failed halfway, or run
// again from the destructor, and only undo what is there.
void SdlBackend::Shutdown() {
    if (context_) DisplayClock::Reset();
    if (context_) {
        // Deleting GL objects acts on the current context, so it is made current first and deleted
        // only after everything that owns GL objects is gone.
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        if (text_) text_->Release();
        if (ui_) ui_->RemoveMeasurer();
        ReleaseLetterbox();
        if (device_) device_->Release();
    }
    overlay_.reset();
    ui_.reset();
    batch_.reset();
    scene_.reset();
    text_.reset();
    device_.reset();
    if (textInputOn_) SDL_StopTextInput();
    textInputOn_ = false;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
    backBufferCurrent_ = false;
    // Makes the next UpdateSize push the size to Screen even if a new window has the same one as
    // before.
    sizeKnown_ = false;
}

// Fits the largest frame of the opening shape into the drawable area. With an aspect of 0.5, a
// 1000x1000 window gets a 500x1000 frame with viewX_ = 250. A difference of up to one pixel is put
// down to rounding and fills the window, which avoids bars a pixel wide.
void SdlBackend::UpdateSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised
    // The game keeps the shape it opened with: a window of another shape shows it between bars.
    int vw = w, vh = h;
    if (aspect_ > 0) {
        if (static_cast<double>(w) > static_cast<double>(h) * aspect_ + 1)
            vw = std::max(1, static_cast<int>(std::lround(h * aspect_)));
        else if (static_cast<double>(w) < static_cast<double>(h) * aspect_ - 1)
            vh = std::max(1, static_cast<int>(std::lround(w / aspect_)));
    }
    drawableWidth_ = w;
    drawableHeight_ = h;
    viewX_ = (w - vw) / 2;
    viewY_ = (h - vh) / 2;
    // Called for every frame and every resize event, so Screen hears of it only when the frame
    // itself changes; a window that merely grows its bars changes nothing for the game.
    if (vw != width_ || vh != height_ || !sizeKnown_) {
        width_ = vw;
        height_ = vh;
        sizeKnown_ = true;
        PushScreenSize();
    }
}

bool SdlBackend::letterboxed() const {
    return width_ != drawableWidth_ || height_ != drawableHeight_;
}

// Keeps one framebuffer of the frame's size and rebuilds it when that size changes. If it cannot
// be completed the result is 0, the window's own framebuffer, and Draw then skips the copy.
unsigned SdlBackend::LetterboxTarget() {
    using namespace gl;
    if (letterbox_.framebuffer && letterbox_.width == width_ && letterbox_.height == height_)
        return letterbox_.framebuffer;
    ReleaseLetterbox();
    GenFramebuffers(1, &letterbox_.framebuffer);
    GenRenderbuffers(1, &letterbox_.color);
    GenRenderbuffers(1, &letterbox_.depth);
    BindRenderbuffer(GL_RENDERBUFFER, letterbox_.color);
    RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    BindRenderbuffer(GL_RENDERBUFFER, letterbox_.depth);
    // Depth and stencil share one buffer, since the scene needs both here just as in the window:
    // depth for its meshes, stencil for its outlines.
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    BindFramebuffer(GL_FRAMEBUFFER, letterbox_.framebuffer);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, letterbox_.color);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, letterbox_.depth);
    if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("[Render] The frame between bars cannot be drawn off screen; it is drawn in the corner");
        ReleaseLetterbox();
    }
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    letterbox_.width = width_;
    letterbox_.height = height_;
    return letterbox_.framebuffer;
}

void SdlBackend::ReleaseLetterbox() {
    if (letterbox_.framebuffer) gl::DeleteFramebuffers(1, &letterbox_.framebuffer);
    if (letterbox_.color) gl::DeleteRenderbuffers(1, &letterbox_.color);
    if (letterbox_.depth) gl::DeleteRenderbuffers(1, &letterbox_.depth);
    // Clearing the names keeps a second call from deleting them again and makes LetterboxTarget
    // build anew.
    letterbox_ = {};
}

void SdlBackend::PushScreenSize() {
    Screen::SetSize(width_, height_);
}

// Leaves a finished frame in the back buffer without showing it. Present swaps afterwards, while
// ReadPixels uses it to bring back a frame that a swap has taken.
void SdlBackend::Draw() {
    if (!context_) return;
    using namespace gl;
    // Asked for again before each frame, so the sizes below fit the window even if no resize event
    // has been handled yet.
    UpdateSize();
    device_->BeginFrame();
    // Straight into the window's back buffer: a copy of a full frame costs a software renderer dearly. Only
    // a window of another shape than the game's draws off screen and copies the frame between bars.
    GLuint target = letterboxed() ? LetterboxTarget() : 0;
    gl::ScreenTarget screen{target, width_, height_};
    World* world = World::Exists() ? &World::Current() : nullptr;
    if (world) {
        FollowMainCamera(*world);
        scene_->Render(*world, screen);
    } else {
        // With no world to draw, the frame is cleared to black instead of showing what the buffer
        // held before.
        BindFramebuffer(GL_FRAMEBUFFER, target);
        Viewport(0, 0, width_, height_);
        ClearColor(0, 0, 0, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // The scene draws into other targets too, such as render textures and the scaled picture, so
    // the target and viewport are set again for the UI and the overlay.
    BindFramebuffer(GL_FRAMEBUFFER, target);
    Viewport(0, 0, width_, height_);
    if (world) {
        ui_->DrawOverlay(*world, width_, height_);
        overlay_->Draw(*world, width_, height_);
    }
    text_->EndFrame();
    if (target != 0) {
        BindFramebuffer(GL_FRAMEBUFFER, 0);
        Viewport(0, 0, drawableWidth_, drawableHeight_);
        // The scissor test would cut both the clear and the copy, and the colour mask would hold
        // back the clear, so whatever the drawing left set is undone first.
        Disable(GL_SCISSOR_TEST);
        ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        ClearColor(0, 0, 0, 1);
        Clear(GL_COLOR_BUFFER_BIT);
        // Only the read side changes; the window stays bound for drawing. Source and destination
        // are the same size, so nearest filtering copies pixel for pixel.
        BindFramebuffer(GL_READ_FRAMEBUFFER, target);
        BlitFramebuffer(0, 0, width_, height_, viewX_, viewY_, viewX_ + width_, viewY_ + height_,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
        BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    backBufferCurrent_ = true;
    // Counts frames drawn, so one drawn again for ReadPixels is counted as well.
    ++frames_;
}

void SdlBackend::FollowMainCamera(World& world) {
    // The device opens with the window; the ears sit on the main camera unless the scene put them elsewhere.
    AudioSystem& audio = AudioSystem::Of(world);
    // Runs on every frame that has a world; an existing listener, wherever it sits, ends it here
    // and no second one is added.
    if (audio.listener()) return;
    if (Camera* cam = Camera::main()) cam->gameObject().AddComponent<AudioListener>();
}

void SdlBackend::Present() {
    if (!context_) return;
    Draw();
    // A swap of the offscreen driver's surface does not flush: without this the rasteriser would hold
    // every frame's commands (and their memory) until something reads the picture.
    if (finishEachFrame_)
        gl::Finish();
    else
        device_->EndFrame();
    SDL_GL_SwapWindow(window_);
    DisplayClock::FramePresented();
    // What the back buffer holds after a swap is up to the system.
    backBufferCurrent_ = false;
    Pace();
}

void SdlBackend::Pace() {
    auto now = std::chrono::steady_clock::now();
    // Without a cap the deadline still moves along, so a cap set later starts from the present.
    if (frameCap_ <= 0) {
        nextFrame_ = now;
        return;
    }
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / frameCap_));
    // Counted from the last deadline rather than from now, so a late wake-up shortens the next
    // wait instead of slowing the rate. At 60 frames a second the period is about 16.7 ms: a frame
    // 5 ms late skips the sleep and keeps its place, one more than a whole period late resets the
    // deadline.
    nextFrame_ += period;
    if (nextFrame_ < now - period) nextFrame_ = now;  // fell behind: start afresh rather than rush
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

// Fills `rgba` with the game's frame, top row first and four bytes a pixel. False means there is
// no context, and `rgba` is then left as it was.
bool SdlBackend::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!context_) return false;
    // After a swap the frame is drawn again: the world has not moved since, so it is the same frame.
    if (!backBufferCurrent_) Draw();
    using namespace gl;
    // Worked out after the possible Draw above, which may have changed width_ and height_.
    const size_t row = static_cast<size_t>(width_) * 4;
    readScratch_.resize(row * static_cast<size_t>(height_));
    // The game's frame, without the bars around it.
    BindFramebuffer(GL_READ_FRAMEBUFFER, letterboxed() ? letterbox_.framebuffer : 0);
    // Rows are packed without padding, which is what the row size above counts on.
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, readScratch_.data());
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(readScratch_.size());
    // GL returns the bottom row first, so the rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row],
                    &readScratch_[static_cast<size_t>(height_ - 1 - y) * row], row);
    return true;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error("Screenshot '" + file.string() + "' not saved: no frame was drawn");
        return false;
    }
    // Opaque RGB: the frame's alpha is a by-product of blending.
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    std::error_code ec;
    // An error here is not reported on its own: if the folder is missing, the write below fails
    // and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width_, height_, 3, rgb.data(), width_ * 3)) {
        Log::Error("Screenshot '" + file.string() + "' not saved: the file cannot be written");
        return false;
    }
    Log::Info("Screenshot saved to " + file.string() + " (" + std::to_string(width_) + "x" +
              std::to_string(height_) + ")");
    return true;
}

SdlBackend::FrameStats SdlBackend::stats() const {
    FrameStats s;
    if (scene_) {
        const auto& r = scene_->stats();
        s.drawCalls = r.drawCalls;
        s.cameras = r.cameras;
        s.culled = r.culled;
        s.outlines = r.outlines;
        s.gatherSeconds = r.gatherSeconds;
    }
    if (ui_) {
        s.uiDrawCalls = ui_->overlayDrawCalls();
        s.uiBuilds = ui_->overlayBuilds();
    }
    s.frames = frames_;
    return s;
}

// ---- input ----

bool SdlBackend::WindowToPixels(float wx, float wy, float& px, float& py) const {
    int ww = 0, wh = 0;
    // Events count in window points, which can be fewer than the drawable's pixels: in a 500 point
    // window with 1000 pixels, x = 100 becomes 200 before the bar is taken off.
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window points to drawable pixels, then into the game's frame between the bars.
    float dx = ww > 0 ? wx * static_cast<float>(drawableWidth_) / static_cast<float>(ww) : wx;
    float dy = wh > 0 ? wy * static_cast<float>(drawableHeight_) / static_cast<float>(wh) : wy;
    px = dx - static_cast<float>(viewX_);
    // viewY_ is the bar below the frame, but y counts from the top here, so the bar above is what
    // remains. The two differ when the spare height is odd: 1001 rows around a 900 row frame leave
    // 50 below and 51 above.
    py = dy - static_cast<float>(drawableHeight_ - viewY_ - height_);
    // Decided before the clamp, which would otherwise make every point look inside. Presses are
    // refused by this result; moves and releases use the clamped point, so a drag that leaves the
    // frame stays at its edge.
    bool inside = px >= 0 && py >= 0 && px < static_cast<float>(width_) && py < static_cast<float>(height_);
    px = std::clamp(px, 0.f, static_cast<float>(width_));
    py = std::clamp(py, 0.f, static_cast<float>(height_));
    return inside;
}

// Decides once, at the press, who owns the pointer; moves and the release follow that choice
// wherever the pointer goes, so neither side sees half a gesture.
void SdlBackend::ForwardDown(float x, float y) {
    World* world = World::Exists() ? &World::Current() : nullptr;
    // The overlay works bottom-up like the rest of the drawing.
    float by = static_cast<float>(height_) - y;
    pointerToOverlay_ = world && overlay_ && overlay_->Takes(*world, x, by, width_, height_);
    // Kept for presses of both owners, because a release forced by losing the focus has no
    // position of its own.
    lastX_ = x;
    lastY_ = y;
    if (pointerToOverlay_) return;
    if (sink_) sink_->PointerDown(x, y);
}

void SdlBackend::ForwardMove(float x, float y) {
    lastX_ = x;
    lastY_ = y;
    if (pointerToOverlay_) return;
    if (sink_) sink_->PointerMove(x, y);
}

void SdlBackend::ForwardUp(float x, float y) {
    lastX_ = x;
    lastY_ = y;
    if (pointerToOverlay_) {
        pointerToOverlay_ = false;
        // The world is looked up again, since it may have gone or been replaced after the press.
        World* world = World::Exists() ? &World::Current() : nullptr;
        if (world && overlay_) overlay_->Release(*world, x, static_cast<float>(height_) - y, width_, height_);
        return;
    }
    if (sink_) sink_->PointerUp(x, y);
}

void SdlBackend::ForwardKey(const char* name) {
    // Without a sink a key is dropped silently, while text in that case is logged as an error.
    if (sink_) sink_->Key(name);
}

bool SdlBackend::ForwardText(const std::string& utf8) {
    if (sink_) return sink_->Text(utf8);
    Log::Error("Typed text '" + utf8 + "': no field has the keyboard");
    return false;
}

bool SdlBackend::typing() const {
    return sink_ && sink_->wantsText();
}

void SdlBackend::SyncTextInput() {
    // The window takes text while a field or keyboard has the focus, and goes back to plain keys after.
    bool want = typing();
    // SDL is called only on a change, as starting and stopping text input can show and hide an
    // on-screen keyboard.
    if (want == textInputOn_) return;
    textInputOn_ = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlBackend::PollEvents() {
    if (!window_) return false;
    // The game may have moved the keyboard focus since the last poll, and the events below are
    // read differently while typing; the second call catches a focus the events themselves moved.
    SyncTextInput();
    SDL_Event e;
    bool open = true;
    // The queue is emptied even after a quit event, so what follows it is still handled.
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) open = false;
    SyncTextInput();
    return open;
}

// Returns false for a quit request alone; events that are ignored count as handled.
bool SdlBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize; the second finds the size unchanged and
            // pushes nothing.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                UpdateSize();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                bool paused = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                if (World::Exists() && World::Current().paused() != paused)
                    World::Current().SetPaused(paused);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown_) {
                // A finger cannot stay down in a window that lost the focus.
                pointerDown_ = false;
                // Ends the press where the pointer was last seen, for the overlay or the game
                // alike. The real button release, if it still comes, finds pointerDown_ false and
                // is ignored.
                ForwardUp(lastX_, lastY_);
            }
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            if (World::Exists()) World::Current().SetPaused(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            if (World::Exists()) World::Current().SetPaused(false);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerDown_)
                return true;
            {
                float x, y;
                // A press on the bars is on no part of the game.
                if (!WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y))
                    return true;
                pointerDown_ = true;
                // Marks the mouse as the owner of the press. Mouse moves and releases count only
                // while this is -1, finger ones only when their own id is here.
                activeFinger_ = -1;
                ForwardDown(x, y);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown_ || activeFinger_ != -1) return true;
            {
                float x, y;
                WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
                ForwardMove(x, y);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown_ ||
                activeFinger_ != -1)
                return true;
            {
                float x, y;
                // Whether the point is inside does not matter: a release over the bars must still
                // end the press, or pointerDown_ would stay set and block every later one.
                WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
                pointerDown_ = false;
                ForwardUp(x, y);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Finger positions are fractions of the window.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            float x, y;
            // Scaled up to window points first, because WindowToPixels expects those and does the
            // step to drawable pixels itself.
            bool inside = WindowToPixels(e.tfinger.x * static_cast<float>(ww),
                                         e.tfinger.y * static_cast<float>(wh), x, y);
            int64_t finger = static_cast<int64_t>(e.tfinger.fingerId) + 1;  // never the mouse's -1
            if (finger == -1) finger = -2;
            if (e.type == SDL_FINGERDOWN) {
                if (pointerDown_ || !inside) return true;  // one finger plays, on the game
                pointerDown_ = true;
                activeFinger_ = finger;
                ForwardDown(x, y);
            } else if (pointerDown_ && activeFinger_ == finger) {
                if (e.type == SDL_FINGERMOTION) {
                    ForwardMove(x, y);
                } else {
                    pointerDown_ = false;
                    ForwardUp(x, y);
                }
            }
            return true;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            // Tested before typing, so Escape and the Android back key get through while a field
            // has the keyboard.
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (!e.key.repeat) ForwardKey("Escape");
                return true;
            }
            if (typing()) {
                // Editing keys repeat while held; other keys belong to the text being typed.
                if (key == SDLK_BACKSPACE) {
                    ForwardKey("Backspace");
                } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                    // Shift with Enter puts a line break into the text and may repeat; Enter alone
                    // is sent once for each press, so holding it does not submit over and over.
                    if (e.key.keysym.mod & KMOD_SHIFT)
                        ForwardText("\n");
                    else if (!e.key.repeat)
                        ForwardKey("Return");
                } else if (key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                    if (char* clip = SDL_GetClipboardText()) {
                        // SDL hands over memory that the caller must free, so the text is copied
                        // and the original freed before anything else runs.
                        std::string pasted = clip;
                        SDL_free(clip);
                        if (!pasted.empty()) ForwardText(pasted);
                    }
                }
                // Other keys stop here while typing. Their characters arrive as SDL_TEXTINPUT, and
                // sending the key too would deliver them twice.
                return true;
            }
            if (!e.key.repeat) {
                const char* name = SDL_GetKeyName(key);
                // SDL returns an empty name for a key it cannot name; such a key is not forwarded.
                if (name && *name) ForwardKey(name);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Text still queued after the field lost the keyboard is dropped here, before
            // ForwardText could log it as an error.
            if (typing()) ForwardText(e.text.text);
            return true;
        default:
            return true;
    }
}

}  // namespace engine
