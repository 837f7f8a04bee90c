#pragma once

#include "engine/core/Screen.h"

namespace engine::render {

// The screen cameras without a target texture draw to: the engine's one Screen.
inline void SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}
inline int ScreenWidth() {
    return Screen::width();
}
inline int ScreenHeight() {
    return Screen::height();
}

inline constexpr int kDefaultScreenWidth = Screen::kDefaultWidth;
inline constexpr int kDefaultScreenHeight = Screen::kDefaultHeight;

}  // namespace engine::render
