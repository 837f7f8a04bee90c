#pragma once

#include "engine/core/Screen.h"
#include "engine/math/Math.h"

namespace engine::ui {

inline constexpr int kDefaultScreenWidth = Screen::kDefaultWidth;
inline constexpr int kDefaultScreenHeight = Screen::kDefaultHeight;

// The screen the overlay canvases cover: the engine's one Screen.
inline void SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}
inline int ScreenWidth() {
    return Screen::width();
}
inline int ScreenHeight() {
    return Screen::height();
}
inline Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace engine::ui
