#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class World;

namespace gl {
class Device;
class SceneRenderer;
class TextRenderer;
class Batch2D;
class SdkOverlay;
class UiRenderer;
}  // namespace gl

// The windowed backend: a resizable portrait window with an OpenGL 3.3 core context (SDL2), the scene and
// UI drawn from the current world, text through SDL2_ttf, the SDK stand-ins' ads on top, mouse and touch
// as one finger, Escape as back, keyboard text for the on-screen keyboard, PNG screenshots.
// With SDL_VIDEODRIVER=offscreen it renders through EGL with no display.
class SdlBackend : public Backend {
public:
    static constexpr int kDefaultWidth = 624;
    static constexpr int kDefaultHeight = 1344;

    SdlBackend();
    ~SdlBackend() override;

    // False when no window or GL context can be made; error() says why (nothing is logged, so the caller
    // can say in one line what it does instead).
    bool Init(const LaunchOptions& options) override;
    const std::string& error() const { return error_; }
    bool PollEvents() override;
    // Draws the frame of the current world and shows it, then waits out the frame cap.
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void Shutdown() override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    // Where pointer and key input goes (the game's input); none drops it. A finger down stays with the
    // sink it pressed on: the new sink starts with no finger down.
    void SetInputSink(InputSink* sink) {
        sink_ = sink;
        pointerDown_ = pointerToOverlay_ = false;
    }
    // Input as the player gives it: the SDK's full-screen ad and banner take their taps first. Scripted
    // input goes through here too.
    InputSink& playerInput();

    // Draws the current world's frame into the backend's picture without showing it.
    void Draw();
    // The frame as last drawn, RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba);
    // Handles one SDL event as PollEvents does; false on a quit request.
    bool HandleEvent(const SDL_Event& event);

    // Frames shown per second at most (0: no cap). Defaults to the display's refresh rate, or 60.
    void SetFrameCap(double fps) { frameCap_ = fps; }
    // Waits for the GPU at the end of each frame (benchmarks, and a real figure under offscreen).
    void SetFinishEachFrame(bool finish) { finishEachFrame_ = finish; }
    bool vsync() const { return vsync_; }

    struct FrameStats {
        int drawCalls = 0;
        int cameras = 0;
        int culled = 0;
        int outlines = 0;
        uint64_t frames = 0;
        double gatherSeconds = 0;  // the last frame's list building, outside GL
        int uiDrawCalls = 0;       // the overlay UI's, last frame
        uint64_t uiBuilds = 0;     // overlay UIs built anew rather than drawn again as kept
    };
    FrameStats stats() const;
    SDL_Window* window() const { return window_; }

private:
    class PlayerInput;
    void UpdateSize();
    void PushScreenSize();
    void ForwardDown(float x, float y);
    void ForwardMove(float x, float y);
    void ForwardUp(float x, float y);
    void ForwardKey(const char* name);
    bool ForwardText(const std::string& utf8);
    bool typing() const;
    // Window points to the game's pixels, clamped to its frame; false when the point is on the bars.
    bool WindowToPixels(float wx, float wy, float& px, float& py) const;
    bool letterboxed() const;
    unsigned LetterboxTarget();
    void ReleaseLetterbox();
    void SyncTextInput();
    void Pace();
    void FollowMainCamera(World& world);

    std::string error_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool finishEachFrame_ = false;
    bool backBufferCurrent_ = false;
    bool sizeKnown_ = false;
    double frameCap_ = 60;
    std::chrono::steady_clock::time_point nextFrame_{};
    // The game's frame (width_ x height_) sits at viewX_, viewY_ (from the bottom left) of the drawable.
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
    int drawableWidth_ = kDefaultWidth, drawableHeight_ = kDefaultHeight;
    int viewX_ = 0, viewY_ = 0;
    double aspect_ = 0;
    struct Letterbox {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    } letterbox_;
    std::unique_ptr<gl::Device> device_;
    std::unique_ptr<gl::SceneRenderer> scene_;
    std::unique_ptr<gl::TextRenderer> text_;
    std::unique_ptr<gl::Batch2D> batch_;
    std::unique_ptr<gl::SdkOverlay> overlay_;
    std::unique_ptr<gl::UiRenderer> ui_;
    std::unique_ptr<PlayerInput> playerInput_;
    InputSink* sink_ = nullptr;
    // The one finger the game sees: the mouse (-1) or a touch; others are ignored while it is down.
    int64_t activeFinger_ = 0;
    bool pointerDown_ = false;
    bool pointerToOverlay_ = false;
    float lastX_ = 0, lastY_ = 0;
    bool textInputOn_ = false;
    uint64_t frames_ = 0;
    std::vector<uint8_t> readScratch_;
};

}  // namespace engine
