#pragma once

#include <memory>

#include "engine/backend/Backend.h"
#include "engine/backend/InputScript.h"

namespace engine {
class SdlBackend;
}

namespace mirafen_app {

// Boots the engine on a backend, loads the first scene and runs frames until told to stop.
class Runner {
public:
    explicit Runner(engine::LaunchOptions options);
    // Returns the process exit code.
    int Run();

private:
    // 0 when the run can start, else its exit code.
    int Boot();
    void SetUpContent();
    bool ShouldStop(int64_t frame, double gameSeconds) const;

    engine::LaunchOptions options_;
    std::unique_ptr<engine::Backend> backend_;
    engine::SdlBackend* window_ = nullptr;  // the backend when a window opened
    engine::InputScript script_;
    bool hasScript_ = false;
};

}  // namespace mirafen_app
