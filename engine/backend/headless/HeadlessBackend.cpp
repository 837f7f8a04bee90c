/*
 * Holds a virtual screen size and refuses screenshots with a warning.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessBackend::Init(const LaunchOptions& options) {
    // Both sizes must be positive: 800 by 0 keeps the defaults.
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        width_ = options.screenWidth;
        height_ = options.screenHeight;
    }
    return true;
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    Log::Warning("Screenshot '" + file.string() + "' not saved: the headless backend draws nothing");
    return false;
}

}  // namespace engine
