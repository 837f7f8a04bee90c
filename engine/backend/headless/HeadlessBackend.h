#pragma once

#include "engine/backend/Backend.h"

namespace engine {

// No window: a virtual screen and null drawing. Every test and `--headless` run uses it.
class HeadlessBackend : public Backend {
public:
    bool Init(const LaunchOptions& options) override;
    bool PollEvents() override { return true; }
    void Present() override {}
    bool SaveScreenshot(const std::filesystem::path& file) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 2340;

private:
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
};

}  // namespace engine
