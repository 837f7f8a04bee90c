#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
    // Set once a test has looked at the line (Contains, Count, AnyAtLeast, lines()).
    mutable bool seen = false;
};

// Captures every log line while alive. An error line that the test never looked at fails the test when the
// capture ends, so a mistyped field or a missing resource cannot pass unnoticed; a test that expects an error
// says so by asserting on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const;
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    bool AnyAtLeast(engine::LogLevel level) const;
    // Drops the lines so far, error lines included (setup noise a test does not care about).
    void Clear() { lines_.clear(); }
    std::string Dump() const;
    // Fails the running test for every error line nobody looked at, then forgets them.
    void CheckNoUnexpectedErrors();

private:
    std::vector<LogLine> lines_;
};

// A fresh world per test, stepped at a fixed delta, with the log captured, a seeded generator and a private
// temporary folder (XDG_DATA_HOME points there, so it is the data folder of anything that saves).
class WorldFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    void Step(int frames = 1, double delta = kFrame);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds, double delta = kFrame);
    // Replaces the generator by a scripted one whose failures fail the test.
    engine::ScriptedRandom& ScriptRandom();
    // Destroys the world (quit hooks, destroy hooks, services) and makes a new one.
    void RecreateWorld();

    const std::filesystem::path& tempDir() const { return tempDir_; }
    LogCapture& log() { return *log_; }

    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::ScriptedRandom> scripted_;
    std::filesystem::path tempDir_;
};

// A unique empty folder under the system temporary folder, removed by the caller.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testing_support
