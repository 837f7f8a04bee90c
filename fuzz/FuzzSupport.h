#pragma once

// Shared set-up for the fuzz targets: quiet logs (bad input is logged on every run) and a private folder
// for anything a target saves or loads, removed when the process ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline const std::filesystem::path& TempDir() {
    static const std::filesystem::path dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("mirafen-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        ::setenv("XDG_DATA_HOME", p.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(TempDir(), ec);
        });
        return p;
    }();
    return dir;
}

inline void Init() {
    if (!std::getenv("MIRAFEN_FUZZ_LOG")) engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    TempDir();
}

}  // namespace fuzz
