#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/StoreFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Prefs;

constexpr int kKeysPerFrame = 20;
constexpr int kRounds = 30;

// Each frame f writes every "k<i>" = f, a new key "f<f>" = f, "s" = text of f, "x" = f / 2, sets "odd" on
// odd frames and deletes it on even ones, and "frame" = f. Whatever frame the store ends on, it must hold
// exactly that frame's keys and every earlier frame's new key.
[[noreturn]] void WriteFramesUntilKilled(engine::World& world, int progressFd) {
    int frame = Prefs::GetInt("frame", 0);
    for (int n = 0; n < 1000000; ++n) {
        ++frame;
        for (int i = 0; i < kKeysPerFrame; ++i)
            Prefs::SetInt("k" + std::to_string(i), frame);
        Prefs::SetInt("f" + std::to_string(frame), frame);
        Prefs::SetString("s", std::to_string(frame));
        Prefs::SetFloat("x", static_cast<float>(frame) * 0.5f);
        if (frame % 2)
            Prefs::SetInt("odd", frame);
        else
            Prefs::DeleteKey("odd");
        Prefs::SetInt("frame", frame);
        world.Step(1.0 / 60.0);
        char done = 1;
        [[maybe_unused]] ssize_t w = ::write(progressFd, &done, 1);  // never blocks: a full pipe drops it
    }
    ::_exit(0);
}

// Sets "counter" one higher in every frame's update, through the store the game uses, and reports each value
// on the pipe as soon as it is set, before the frame's end writes it.
struct CounterWriter : engine::Component {
    int fd = -1;
    int counter = 0;
    void Start() override { counter = Prefs::GetInt("counter", 0); }
    void Update() override {
        Prefs::SetInt("counter", ++counter);
        [[maybe_unused]] ssize_t w = ::write(fd, &counter, sizeof counter);
    }
};

class PrefsCrash : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::SetDataPath(tempDir().string());
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::Application::ResetSettings();
    }
    std::string dbPath() const { return (tempDir() / engine::PrefsStore::kFileName).string(); }

    // The last whole frame in the file, after checking that the file holds exactly frames 1..it.
    int CheckConsistentPrefix(int round) {
        StoreFile file(dbPath());
        EXPECT_EQ(file.IntegrityCheck(), "ok") << "round " << round;
        auto rows = file.Rows();
        if (!rows.count("frame")) {
            ADD_FAILURE() << "round " << round << ": no frame was stored";
            return 0;
        }
        int last = std::stoi(rows["frame"].substr(2));
        std::string i = "i:" + std::to_string(last);
        for (int k = 0; k < kKeysPerFrame; ++k)
            EXPECT_EQ(rows["k" + std::to_string(k)], i) << "round " << round;
        EXPECT_EQ(rows["s"], "s:" + std::to_string(last)) << "round " << round;
        EXPECT_EQ(rows["x"], "f:" + std::to_string(static_cast<double>(static_cast<float>(last) * 0.5f)));
        EXPECT_EQ(rows.count("odd"), last % 2 ? 1u : 0u) << "round " << round;
        if (last % 2) {
            EXPECT_EQ(rows["odd"], i);
        }
        int newKeys = 0;
        for (auto& [key, value] : rows)
            if (key[0] == 'f' && key != "frame") {
                int f = std::stoi(key.substr(1));
                EXPECT_TRUE(f >= 1 && f <= last) << key << " beyond frame " << last;
                EXPECT_EQ(value, "i:" + std::to_string(f));
                ++newKeys;
            }
        EXPECT_EQ(newKeys, last) << "round " << round << ": frames 1.." << last << " must all be there";
        return last;
    }
};

TEST_F(PrefsCrash, KilledWriterLeavesASoundStoreWithWholeFrames) {
    std::mt19937 rng(20270101);
    int last = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
            WriteFramesUntilKilled(world(), fds[1]);
        }
        ::close(fds[1]);

        // Wait for some whole frames, then kill at a random moment of a later one.
        int frames = std::uniform_int_distribution<int>(1, 200)(rng);
        int seen = 0;
        char buf[64];
        while (seen < frames) {
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            seen += static_cast<int>(n);
        }
        // A random pause moves the kill to any point of the frames that follow, commits included.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";
        ASSERT_GE(seen, frames) << "round " << round << ": the writer died early";

        int now = CheckConsistentPrefix(round);
        EXPECT_GE(now, last + frames) << "round " << round << ": acknowledged frames were lost";
        last = now;
    }
    // The store itself reopens the file after the last kill.
    EXPECT_EQ(Prefs::GetInt("frame", -1), last);
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

// Kills a process that writes a counter every frame at random moments: the store is sound each time, and
// the counter in it is the last value the process reported or the one before (that frame's write was not
// done yet). MIRAFEN_KILL_ROUNDS sets the number of kills for longer probes.
TEST_F(PrefsCrash, ACounterWrittenEveryFrameIsNeverMoreThanOneFrameBehind) {
    const char* env = std::getenv("MIRAFEN_KILL_ROUNDS");
    const int rounds = env ? std::max(1, std::atoi(env)) : 20;
    std::mt19937 rng(std::random_device{}());
    int atReport = 0, oneBehind = 0;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            auto* writer = engine::GameObject::Create("Writer")->AddComponent<CounterWriter>();
            writer->fd = fds[1];
            for (;;)
                world().Step(1.0 / 60.0);
        }
        ::close(fds[1]);

        int frames = std::uniform_int_distribution<int>(1, 300)(rng);
        std::string bytes;
        char buf[4096];
        auto readSome = [&] {
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n > 0) bytes.append(buf, static_cast<size_t>(n));
            return n > 0;
        };
        while (bytes.size() / sizeof(int) < static_cast<size_t>(frames) && readSome()) {
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        ::kill(child, SIGKILL);
        while (readSome()) {
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";
        ASSERT_GE(bytes.size(), sizeof(int)) << "round " << round << ": nothing was reported";
        int reported = 0;
        std::memcpy(&reported, bytes.data() + (bytes.size() / sizeof(int) - 1) * sizeof(int), sizeof(int));

        StoreFile file(dbPath());
        ASSERT_EQ(file.IntegrityCheck(), "ok") << "round " << round;
        auto rows = file.Rows();
        ASSERT_TRUE(rows.count("counter")) << "round " << round;
        int stored = std::stoi(rows["counter"].substr(2));
        EXPECT_TRUE(stored == reported || stored == reported - 1)
            << "round " << round << ": reported " << reported << ", stored " << stored;
        (stored == reported ? atReport : oneBehind)++;
    }
    std::printf("%d kills: the store held the last reported value %d times, the one before %d times\n",
                rounds, atReport, oneBehind);
}

}  // namespace
