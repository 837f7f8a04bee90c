/*
 * Gives each test a seeded generator, a temporary folder, a log capture and a new world, and turns
 * unexpected error lines into test failures. The capture is made first and dropped last, so lines
 * logged while the world is built or destroyed are judged too. Queries on the capture mark lines
 * as seen, and its destructor reports errors still unmarked.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/Screen.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <sstream>

namespace testing_support {

LogCapture::LogCapture() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The sink's lambda holds this object, so it is detached before the lines are judged and
    // freed.
    engine::Log::SetSink(nullptr);
    CheckNoUnexpectedErrors();
}

const std::vector<LogLine>& LogCapture::lines() const {
    for (auto& l : lines_)
        l.seen = true;
    return lines_;
}

bool LogCapture::Contains(const std::string& fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) {
            l.seen = true;
            ++n;
        }
    return n;
}

bool LogCapture::AnyAtLeast(engine::LogLevel level) const {
    bool any = false;
    for (auto& l : lines_)
        if (static_cast<int>(l.level) >= static_cast<int>(level)) {
            l.seen = true;
            any = true;
        }
    return any;
}

void LogCapture::CheckNoUnexpectedErrors() {
    for (auto& l : lines_)
        if (l.level == engine::LogLevel::Error && !l.seen) {
            // Marking the line keeps the destructor from reporting it again after an explicit
            // call.
            l.seen = true;
            ADD_FAILURE() << "unexpected error line: " << l.text;
        }
}

std::string LogCapture::Dump() const {
    std::ostringstream out;
    for (auto& l : lines_)
        out << engine::Log::LevelName(l.level) << l.text << "\n";
    return out.str();
}

std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The process id separates test programs running side by side and the counter separates
        // calls within one. If the folder exists, create_directory returns false and the next
        // number is tried.
        auto p = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) return p;
    }
}

void WorldFixture::SetUp() {
    log_ = std::make_unique<LogCapture>();
    tempDir_ = MakeTempDir("mirafen-test");
    // Anything that saves without being told where writes under the test's own folder, never the user's.
    ::setenv("XDG_DATA_HOME", tempDir_.c_str(), 1);
    engine::Random::InitState(1234);
    engine::Screen::ResetToDefaults();
    world_ = std::make_unique<engine::World>();
}

void WorldFixture::TearDown() {
    world_.reset();
    engine::Random::SetSource(nullptr);
    scripted_.reset();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
    log_.reset();
}

void WorldFixture::Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i)
        world_->Step(delta);
}

void WorldFixture::StepSeconds(double seconds, double delta) {
    // Adding 0.5 rounds to the nearest frame: a quotient just under 60 still gives 60 steps, not
    // 59.
    int frames = static_cast<int>(seconds / delta + 0.5);
    Step(frames, delta);
}

engine::ScriptedRandom& WorldFixture::ScriptRandom() {
    scripted_ = std::make_shared<engine::ScriptedRandom>();
    scripted_->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    engine::Random::SetSource(scripted_);
    return *scripted_;
}

void WorldFixture::RecreateWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
}

}  // namespace testing_support
