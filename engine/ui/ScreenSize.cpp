/*
 * Holds the screen size as two integers that are only written as a pair, and hands them out as
 * integers or as a float vector. A hook given to World during static initialisation puts both back
 * to their defaults.
 */
#include "engine/ui/ScreenSize.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::ui {
namespace {
int g_width = kDefaultScreenWidth;
int g_height = kDefaultScreenHeight;

const bool g_resetRegistered [[maybe_unused]] = [] {
    World::AddResetHook([] {
        g_width = kDefaultScreenWidth;
        g_height = kDefaultScreenHeight;
    });
    return true;
}();
}  // namespace

void SetScreenSize(int width, int height) {
    // One bad side refuses the whole call: 800x0 leaves both numbers as they were.
    if (width < 1 || height < 1) {
        Log::Error("UI: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused; it stays " + std::to_string(g_width) + "x" + std::to_string(g_height));
        return;
    }
    g_width = width;
    g_height = height;
}

int ScreenWidth() {
    return g_width;
}
int ScreenHeight() {
    return g_height;
}
Vector2 ScreenSize() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}

}  // namespace engine::ui
