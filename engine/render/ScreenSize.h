#pragma once

namespace engine::render {

// The size of the screen in pixels, which cameras without a target texture draw to. The platform's Screen
// and the backends set it; it is process-wide and outlives worlds, like the window it describes.
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();

inline constexpr int kDefaultScreenWidth = 1080;
inline constexpr int kDefaultScreenHeight = 2340;

}  // namespace engine::render
