#pragma once

#include "engine/math/Math.h"

namespace engine::ui {

inline constexpr int kDefaultScreenWidth = 1080;
inline constexpr int kDefaultScreenHeight = 2340;

// The screen the overlay canvases cover, in pixels. The platform layer sets it when the window or the
// --screen option gives a size; every new world starts at the default 1080x2340, so set it after making
// the world. A size below 1 pixel is refused with a log line.
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();
Vector2 ScreenSize();

}  // namespace engine::ui
