/*
 * Keeps the screen size in two process-wide integers that start at the defaults. A size with a
 * side of zero or less is logged and changes neither, so 800x0 leaves both as they were.
 */
#include "engine/render/ScreenSize.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::render {
namespace {
int g_width = kDefaultScreenWidth;
int g_height = kDefaultScreenHeight;
}  // namespace

void SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " rejected: both sides must be positive");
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

}  // namespace engine::render
