#pragma once

// What the window benchmarks share: the offscreen driver, the project's content, and the process's CPU time.
#include <sys/resource.h>

#include <cstdlib>

namespace bench {

// Set before the first window opens; a variable the caller set already is kept.
inline const bool kWindowEnvironment [[maybe_unused]] = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    ::setenv("MIRAFEN_SOURCE_DIR", MIRAFEN_BENCH_SOURCE_DIR, 0);
    ::setenv("MIRAFEN_BINARY_DIR", MIRAFEN_BENCH_BINARY_DIR, 0);
    return true;
}();

// CPU seconds of the whole process (every llvmpipe thread), which a busy machine does not inflate.
inline double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace bench
