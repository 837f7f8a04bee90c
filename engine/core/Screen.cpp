/*
 * Keeps one screen size and density for the process. The setters check before they store, so the
 * getters return positive values.
 */
#include "engine/core/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = Screen::kDefaultDpi;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::dpi() {
    return g_dpi;
}

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused call leaves the old pair whole.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: refused size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    g_width = width;
    g_height = height;
}

void Screen::SetDpi(float dpi) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(dpi > 0.f) || !std::isfinite(dpi)) {
        Log::Warning("Screen: refused dpi " + FormatNumber(dpi));
        return;
    }
    g_dpi = dpi;
}

void Screen::ResetToDefaults() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
}

}  // namespace engine
