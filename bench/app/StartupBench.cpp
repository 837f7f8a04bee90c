/*
 * Times the game executable from spawn to exit, running it as a child process once per iteration
 * so that process creation, boot and shutdown all count.
 */
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Whole-process start-up: launch the headless game for one frame and wait for it to exit.
void BM_StartupOneFrame(benchmark::State& state) {
    std::string dataDir = "/tmp/mirafen-bench-startup";
    const char* argv[] = {MIRAFEN_EXE, "--headless", "--frames", "1", "--data-dir", dataDir.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, MIRAFEN_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        // Waiting inside the loop puts the child's whole life in the measured span and reaps it
        // before the next one starts.
        waitpid(pid, &status, 0);
        // A child killed by a signal has no exit status, so WIFEXITED is tested first.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game exited with an error");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_StartupOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
