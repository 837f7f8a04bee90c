#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace engine {

// The world's HTTP client over libcurl's multi interface, run on a thread of its own: name lookups,
// connections and transfers never hold up a frame. At the start of each frame the main thread hands new
// requests to that thread, collects the ones it finished and runs their completions. At most maxInFlight()
// requests run at once; the rest wait in order. At quit, what is still unfinished gets a bounded wait, then
// is dropped with a log line and no completion; the network thread gets a short bound of its own to stop
// and is left behind, detached, when it cannot (a lookup the system resolver never answers).
class NetManager : public Service {
public:
    NetManager();
    ~NetManager() override;

    static NetManager& Of(World& world);
    static NetManager& Current() { return Of(World::Current()); }

    static constexpr float kDefaultConnectTimeout = 5.f;
    static constexpr float kDefaultTimeout = 15.f;
    static constexpr int kDefaultMaxInFlight = 8;
    static constexpr double kDefaultQuitWait = 1.0;
    static constexpr size_t kDefaultMaxResponseBytes = 8u << 20;
    // How long the destructor waits for the network thread to stop.
    static constexpr double kThreadStopWait = 0.25;

    void Send(std::shared_ptr<WebRequest> request);
    void Abort(WebRequest& request);

    // The per-frame step: hands over, collects and completes; never waits for the network.
    void Poll();
    // Blocks up to maxMs until the network thread has finished a request, without collecting it: for code
    // outside frames (tests, tools) that would otherwise spin. Returns at once when nothing runs.
    void WaitForActivity(int maxMs);
    // Waits up to `seconds` in total for every queued and running request, finishing them as they end, then
    // drops the rest with a log line. The quit listener calls it with quitWait().
    void Drain(double seconds);

    int maxInFlight() const { return maxInFlight_; }
    void SetMaxInFlight(int n);
    float defaultConnectTimeout() const { return connectTimeout_; }
    float defaultTimeout() const { return timeout_; }
    void SetDefaultTimeouts(float connectSeconds, float totalSeconds);
    double quitWait() const { return quitWait_; }
    void SetQuitWait(double seconds) { quitWait_ = seconds < 0 ? 0 : seconds; }
    size_t maxResponseBytes() const { return maxResponseBytes_; }
    void SetMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }

    size_t inFlight() const { return transfers_.size(); }
    size_t queued() const { return queue_.size(); }

    // The URL rule: https anywhere; plain http only to 127.0.0.0/8, ::1 or localhost; nothing else.
    static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);
    // The URL without its query and fragment, which may carry keys, for log lines.
    static std::string LoggableUrl(std::string_view url);

private:
    struct Job;
    struct Shared;
    struct Running {
        uint64_t id;
        std::shared_ptr<WebRequest> request;
    };

    void Attach(World& world);
    void Start(std::shared_ptr<WebRequest> request);
    void StartQueued();
    void Collect();
    void Finish(const std::shared_ptr<WebRequest>& r, Job& job);
    void Complete(const std::shared_ptr<WebRequest>& r, WebRequestResult result, std::string error);
    void RunCompletions();
    void Cancel(uint64_t id);
    void DropAll(const char* why);
    void StopThread();

    std::shared_ptr<Shared> shared_;
    World* world_ = nullptr;
    int phaseId_ = 0;
    uint64_t quitHandle_ = 0;
    uint64_t nextId_ = 1;
    std::vector<Running> transfers_;
    std::vector<std::unique_ptr<Job>> collected_;  // reused by Collect
    std::deque<std::shared_ptr<WebRequest>> queue_;
    std::vector<std::shared_ptr<WebRequest>> finished_;  // completions still to run
    std::vector<std::shared_ptr<WebRequest>> running_;   // reused by RunCompletions
    int maxInFlight_ = kDefaultMaxInFlight;
    float connectTimeout_ = kDefaultConnectTimeout;
    float timeout_ = kDefaultTimeout;
    double quitWait_ = kDefaultQuitWait;
    size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
};

}  // namespace engine
