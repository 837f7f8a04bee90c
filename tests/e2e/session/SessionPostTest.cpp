/*
 * Runs the real game executable against a local HTTP server and checks the session document it
 * posts when it quits. The fixture writes a copy of the game's config whose `UrlProd` points at
 * that server, then forks a run with its output in a log file. The server records requests on its
 * own threads, and the tests read the record after a run has ended, so a mutex guards the list.
 * Runs given the same data directory name share saved state, which is how the tests tell a first
 * session from a later one.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The publisher's backend on 127.0.0.1: records what it is sent and answers 200.
class Backend {
public:
    // Owned copies of the request's parts, since the request object is gone once the handler
    // returns.
    struct Seen {
        std::string method, path, contentType, body;
    };
    Backend() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The handler runs on a server thread while the test thread may be in `seen()`.
                // Recording comes before the reply, so a client that has its 200 is already in the
                // list.
                std::lock_guard<std::mutex> lock(m_);
                seen_.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
            }
            res.set_content("{\"ok\":true}", "application/json");
        });
        // One request per connection, so stopping never waits on an idle kept-alive one.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so parallel test processes don't collide. Binding happens
        // before the thread starts, which means `port_` is final before `Base()` can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
    // `stop()` makes the listening call return and the thread end. The join has to come before the
    // members go, because the handler uses them through `this` and destroying a joinable thread
    // terminates the process.
    ~Backend() {
        server_.stop();
        thread_.join();
    }
    // Ends in a bare "/v" because the game appends the version number and the rest: "/v" plus
    // "6/analytics/session" gives the path the tests expect.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v"; }
    // Returns a copy made under the lock, so callers can index it while the server goes on
    // recording.
    std::vector<Seen> seen() const {
        std::lock_guard<std::mutex> lock(m_);
        return seen_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    std::vector<Seen> seen_;
};

// A file that doesn't exist yet gives an empty string, not an error; `PlayUntilSignal` relies on
// this when it polls a log the child has still to create.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameRun {
    // Stays -1 when there is no exit status to report: the fork failed, a signal ended the run, or
    // it was stopped at the limit.
    int exitCode = -1;
    std::string log;
};

// Starts the executable with `args`, its standard error into a file.
pid_t StartGame(const std::vector<std::string>& args, const fs::path& logFile, const char* adTracking) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // Both output streams share this one descriptor and so one file offset, which makes their
        // lines follow each other instead of overwriting. The environment variable is set in the
        // child only, leaving the test process unchanged for the next run.
        int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::dup2(fd, STDOUT_FILENO);
        }
        ::setenv("MIRAFEN_AD_TRACKING", adTracking, 1);
        std::vector<char*> argv;
        std::string exe = MIRAFEN_EXE;
        argv.push_back(exe.data());
        // `execv` wants writable `char*`, so the arguments are copied. `argv` points into these
        // strings, so they must not be changed or moved before the call.
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        // The null ends the list for `execv`, which returns only on failure. `_exit` then leaves
        // without running the exit handlers or flushing the buffers inherited from the test
        // process.
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for a started run to end; stops it after `limit` seconds.
GameRun WaitGame(pid_t pid, const fs::path& logFile, int limit = 120) {
    GameRun run;
    if (pid < 0) return run;
    int status = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
    // With WNOHANG the call gives 0 while the child is still running, so the loop can watch the
    // deadline between polls.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The child has been killed and reaped by now. `exitCode` is left at -1, so a test
            // asserting 0 fails and prints this note with the log.
            run.log = ReadText(logFile) + "\n(stopped after " + std::to_string(limit) + " s)";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A run killed by a signal counts as -1, so a 0 after SIGINT or SIGTERM shows that the game
    // caught the signal and quit by itself.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadText(logFile);
    return run;
}

GameRun RunGame(const std::vector<std::string>& args, const fs::path& logFile, const char* adTracking,
                int limit = 120) {
    return WaitGame(StartGame(args, logFile, adTracking), logFile, limit);
}

// Lower-case 8-4-4-4-12 hexadecimal, version 4, RFC 4122 variant.
bool IsUuidV4(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // The groups of 8-4-4-4-12 put dashes at 8, 13, 18 and 23. A dash anywhere else fails as
        // surely as a missing one.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = s[i];
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Index 14 opens the third group and holds the version; index 19 opens the fourth, where the
    // variant's top bits 10 allow only 8, 9, a or b.
    return s[14] == '4' && std::string("89ab").find(s[19]) != std::string::npos;
}

bool IsDeviceId(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// `ordered_json` keeps the order of the text, so comparing this list checks the order of the keys
// as well as their names.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

class SessionPost : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing_support::MakeTempDir("mirafen-e2e-session");
        const char* source = std::getenv("MIRAFEN_SOURCE_DIR");
        fs::path shipped =
            fs::path(source ? source : ".") / "content" / "Resources" / "MFConfigData.asset.json";
        // The last argument lets the parser skip comments in the config; malformed JSON throws and
        // fails the test.
        Json config = Json::parse(ReadText(shipped), nullptr, true, true);
        config["UrlProd"] = backend.Base();
        fs::create_directories(dir_ / "content" / "Resources");
        std::ofstream(dir_ / "content" / "Resources" / "MFConfigData.asset.json") << config.dump(2);
    }
    void TearDown() override {
        // The `error_code` overload keeps a failed clean-up from throwing.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // `dataDir` names both the save directory and the log. A second call with the same name keeps
    // the saves but truncates the log.
    GameRun Play(const char* adTracking, const std::string& dataDir) {
        return RunGame({"--headless", "--seconds", "5", "--seed", "7", "--content",
                        (dir_ / "content").string(), "--data-dir", (dir_ / dataDir).string()},
                       dir_ / (dataDir + ".log"), adTracking);
    }

    // A run without an end, paced to the wall clock, stopped by `signal` once it has played a while.
    GameRun PlayUntilSignal(int signal, const std::string& dataDir) {
        fs::path logFile = dir_ / (dataDir + ".log");
        // A second run writes the same log: the first run's lines must not be read as this one's.
        std::error_code ec;
        // `StartGame` truncates the log too, but in the child, possibly after the polling below
        // has begun.
        fs::remove(logFile, ec);
        pid_t pid = StartGame({"--headless", "--realtime", "--seed", "7", "--content",
                               (dir_ / "content").string(), "--data-dir", (dir_ / dataDir).string()},
                              logFile, "1");
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The attribution warning comes from the first frame's start hooks, where the session opens too; on a
        // loaded machine that frame can come long after the hub's initialisation.
        while (ReadText(logFile).find("[Tenjin] no API key") == std::string::npos &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Some frames after the start.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(pid, signal);
        // If the awaited line never came, the signal was sent anyway after 30 s and the test's
        // assertions decide.
        return WaitGame(pid, logFile, 30);
    }

    // Built with the fixture, before `SetUp` asks for its address, and new for each test, so the
    // record starts empty.
    Backend backend;
    fs::path dir_;
};

TEST_F(SessionPost, AHeadlessRunPostsOneSessionDocumentAtQuit) {
    GameRun run = Play("1", "data");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto seen = backend.seen();
    ASSERT_EQ(seen.size(), 1u) << run.log;
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/v6/analytics/session");
    EXPECT_EQ(seen[0].contentType, "application/json");
    Json doc = Json::parse(seen[0].body);
    // Parsing and dumping without indentation must give back the same bytes, so any extra
    // whitespace in the body fails.
    EXPECT_EQ(seen[0].body, doc.dump()) << "compact";

    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"device_key", "device_platform", "device_advertising_id",
                                                   "device_model", "device_os_version", "device_memory_size",
                                                   "device_processor_count", "device_processor_frequency",
                                                   "device_processor_type", "game_key", "game_version",
                                                   "game_ab_testing", "sdk_version", "session"}));
    const Json& s = doc["session"];
    EXPECT_EQ(Keys(s), (std::vector<std::string>{"key",
                                                 "is_first",
                                                 "is_consent_flow_shown",
                                                 "consent_flow_status",
                                                 "nb_start",
                                                 "nb_win",
                                                 "nb_lose",
                                                 "playtime",
                                                 "time_load",
                                                 "time_no_ads",
                                                 "time_ads",
                                                 "fps",
                                                 "fps_no_ads",
                                                 "fps_ads",
                                                 "app_tracking_status",
                                                 "push_notif_status",
                                                 "tenjin",
                                                 "bundleID",
                                                 "mmp",
                                                 "mediation",
                                                 "installerName",
                                                 "subplatform",
                                                 "events",
                                                 "games",
                                                 "inApps",
                                                 "ads_interstitial",
                                                 "ads_rewarded",
                                                 "ads_banner",
                                                 "ads_inapp"}));

    EXPECT_TRUE(IsDeviceId(doc["device_key"].get<std::string>()));
    EXPECT_EQ(doc["device_platform"], 2);
    EXPECT_FALSE(doc["device_advertising_id"].get<std::string>().empty());
    EXPECT_EQ(doc["game_key"], "mirafen");
    EXPECT_EQ(doc["sdk_version"], "2.16.0");
    EXPECT_TRUE(doc["game_ab_testing"].is_string());
    EXPECT_TRUE(IsUuidV4(s["key"].get<std::string>()));
    EXPECT_EQ(s["is_first"], true);
    EXPECT_EQ(s["is_consent_flow_shown"], false);
    EXPECT_EQ(s["consent_flow_status"], 0);
    // The run has no script and nobody taps Play, so no level starts and `games` below stays
    // empty.
    EXPECT_EQ(s["nb_start"], 0);
    // 300 frames of 1/60 s; the session opens at the first.
    EXPECT_EQ(s["playtime"], 4983);
    EXPECT_EQ(s["time_load"], 0);
    // Whole seconds, where `playtime` is in milliseconds: 299 frames of 1/60 s are 4.983 s, which
    // rounds to 5 but would truncate to 4.
    EXPECT_EQ(s["time_no_ads"], 5);
    EXPECT_EQ(s["time_ads"], 0);
    EXPECT_EQ(s["fps"], 60);
    EXPECT_EQ(s["fps_no_ads"], 60);
    EXPECT_EQ(s["fps_ads"], 0);
    EXPECT_EQ(s["app_tracking_status"], "");
    EXPECT_EQ(s["push_notif_status"], "");
    EXPECT_TRUE(s["tenjin"].is_object());
    EXPECT_EQ(s["mmp"], "TENJIN");
    EXPECT_EQ(s["mediation"], "APPLOVIN");
    EXPECT_EQ(s["subplatform"], "Google");
    EXPECT_TRUE(s["events"].is_object());
    EXPECT_EQ(s["games"], Json::array());
    EXPECT_EQ(s["inApps"], Json::array());
    for (const char* list : {"ads_interstitial", "ads_rewarded", "ads_banner", "ads_inapp"})
        EXPECT_TRUE(s[list].is_array()) << list;
}

TEST_F(SessionPost, WithAdTrackingLimitedNoAdvertisingIdIsSent) {
    GameRun first = Play("1", "limited");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    // Same data directory as the first run, with only the tracking setting changed.
    GameRun second = Play("0", "limited");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    auto seen = backend.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(Json::parse(seen[0].body)["device_advertising_id"].get<std::string>().empty());
    Json doc = Json::parse(seen[1].body);
    // The key must still be there with an empty string: a missing one would read as null and fail.
    EXPECT_EQ(doc["device_advertising_id"], "");
    EXPECT_EQ(doc["session"]["is_first"], false);
}

TEST_F(SessionPost, CtrlCAndSigtermQuitLikeClosingTheWindow) {
    GameRun interrupted = PlayUntilSignal(SIGINT, "signals");
    ASSERT_EQ(interrupted.exitCode, 0) << interrupted.log;
    EXPECT_NE(interrupted.log.find("Stopped by Ctrl-C: quitting"), std::string::npos) << interrupted.log;
    ASSERT_EQ(backend.seen().size(), 1u) << "the session document goes out within the quit wait\n"
                                         << interrupted.log;
    EXPECT_EQ(backend.seen()[0].path, "/v6/analytics/session");
    EXPECT_EQ(Json::parse(backend.seen()[0].body)["session"]["is_first"], true);

    GameRun terminated = PlayUntilSignal(SIGTERM, "signals");
    ASSERT_EQ(terminated.exitCode, 0) << terminated.log;
    EXPECT_NE(terminated.log.find("Stopped by SIGTERM: quitting"), std::string::npos) << terminated.log;
    auto seen = backend.seen();
    // The backend keeps the first run's document, so the second run's is at index 1.
    ASSERT_EQ(seen.size(), 2u) << terminated.log;
    // The first run's launch was saved before it quit.
    EXPECT_EQ(Json::parse(seen[1].body)["session"]["is_first"], false);
}

}  // namespace
