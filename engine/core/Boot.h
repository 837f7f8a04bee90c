#pragma once

#include <functional>

#include "engine/core/TypeRegistry.h"

namespace engine {

// Start-up hooks that run once per process before the first scene loads (the SDK's bootstrapper).
class Boot {
public:
    static void AddBeforeSceneLoad(std::function<void()> hook, int order = 0);
    static void RunBeforeSceneLoad();
};

}  // namespace engine

// Registers a function to run before the first scene loads. Put it in a .cpp.
#define ENGINE_BEFORE_SCENE_LOAD(fn)                                                  \
    static const bool ENGINE_CONCAT(engine_boot_reg_, __COUNTER__) [[maybe_unused]] = \
        (::engine::Boot::AddBeforeSceneLoad(fn), true)
