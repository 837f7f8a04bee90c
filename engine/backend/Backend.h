#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// How the executable was asked to run.
struct LaunchOptions {
    bool headless = false;
    bool realtime = false;
    int64_t frames = -1;  // stop after this many frames
    double seconds = -1;  // or after this many seconds of the fixed step
    std::string dataDir;
    int screenWidth = 0, screenHeight = 0;
    std::optional<uint32_t> seed;
    std::string inputFile;
    std::string screenshot;
    std::string contentDir;
    std::string scene = "Game";
    bool sceneNamed = false;  // the scene was asked for by name, so a missing one is an error
};

// Where frames are shown and input comes from. The headless backend draws nothing.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const LaunchOptions& options) = 0;
    // Reads window and device events; false once the player closed the window.
    virtual bool PollEvents() = 0;
    virtual void Present() = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual void Shutdown() {}
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

// Receives scripted or real pointer input in screen pixels, origin top left.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerMove(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    virtual void Key(const std::string& name) = 0;
    // Taps the centre of the widget at an object path; false (and a log line) when it cannot be tapped.
    virtual bool TapWidget(const std::string& path) = 0;
    // Types UTF-8 text into whatever has the keyboard; false (and a log line) when nothing has it.
    virtual bool Text(const std::string& utf8) { return false; }
    // Whether the widget at an object path can be tapped now; `why` says why not.
    virtual bool WidgetReady(const std::string& path, std::string* why) {
        if (why) *why = "nothing here has widgets";
        return false;
    }
    // Whether a field or keyboard takes typed text now.
    virtual bool wantsText() const { return false; }
};

}  // namespace engine
