#pragma once

namespace engine {

// The screen the game draws to, in pixels. Backends set it; headless runs keep a phone-sized default.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 2340;
    static constexpr float kDefaultDpi = 420.f;

    static int width();
    static int height();
    static float dpi();
    // Sizes and densities that are not positive are refused with a log line.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void ResetToDefaults();
};

}  // namespace engine
