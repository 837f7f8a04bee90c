// Frame cost of the net manager's per-frame poll: idle, and with requests held open by a local server.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetManager.h"
#include "engine/net/WebRequest.h"

namespace {

// Holds each /hold request unanswered until the destructor opens the gate, so that requests stay
// in flight while the poll is timed. The constructor returns only once the server is running.
class HeldServer {
public:
    HeldServer() {
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a caller can see that a request has arrived while it is
            // still unanswered.
            ++arrivals;
            std::unique_lock<std::mutex> lock(m);
            cv.wait_for(lock, std::chrono::seconds(30), [&] { return open; });
            res.set_content("ok", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known here and listening goes on
        // from the bound socket.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~HeldServer() {
        {
            // The flag is set under the mutex the handlers test it under, so no wake-up is lost.
            // Handlers must be released before the join, or it could wait for their 30 s limit.
            std::lock_guard<std::mutex> lock(m);
            open = true;
        }
        cv.notify_all();
        server.stop();
        thread.join();
    }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> arrivals{0};
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
};

void BM_PollIdle(benchmark::State& state) {
    engine::World world;
    auto& net = engine::NetManager::Of(world);
    for (auto _ : state)
        net.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWithRequestsInFlight(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // the drop at the end is expected
    // Declared outside the block so that it outlives the world: the requests are still held when
    // the world ends.
    HeldServer server;
    {
        engine::World world;
        auto& net = engine::NetManager::Of(world);
        net.SetQuitWait(0);
        int n = static_cast<int>(state.range(0));
        std::vector<std::shared_ptr<engine::WebRequest>> reqs;
        for (int i = 0; i < n; ++i) {
            reqs.push_back(
                engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(server.port) + "/hold"));
            reqs.back()->Send();
        }
        // Connected and waiting for the reply: the steady state of a slow backend.
        for (int i = 0; i < 1000 && server.arrivals < n; ++i) {
            net.WaitForActivity(5);
            net.Poll();
        }
        for (auto _ : state)
            net.Poll();
        state.counters["in_flight"] = static_cast<double>(net.inFlight());
    }
    engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(1)->Arg(8);

}  // namespace
