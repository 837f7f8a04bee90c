/*
 * Runs web requests against a small HTTP server in the same process and checks results, callbacks,
 * limits and shutdown. Handlers run on the server's threads while the test steps frames on its
 * own, so what they share is atomic or guarded by a mutex. A gate holds back the slow replies,
 * which lets a test look at requests that have left but are still unanswered, then release them.
 * Completions are delivered from frames, so after Send a test has to step the world or tear it
 * down to see its callback.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetManager.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::NetManager;
using engine::WebRequest;
using engine::WebRequestResult;

// Holds slow replies back until the test lets them go (or a few seconds pass, so a failing test still ends).
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    // The predicate makes this return at once if the gate was opened earlier and keeps a spurious
    // wake-up from letting a reply through. Nothing closes the gate again, so after Open later
    // slow requests are answered without delay.
    void Wait() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(5), [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// A cpp-httplib server on 127.0.0.1 at a free port, in its own thread for the test's life.
class LocalServer {
public:
    LocalServer() {
        server.Post("/api/score", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(m);
                seenBody = req.body;
                seenGameHeader = req.get_header_value("X-Game");
                seenContentType = req.get_header_value("Content-Type");
            }
            res.set_header("X-Reply", "yes");
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that a request has arrived while its
            // reply is still held.
            ++arrivals;
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'x'), "text/plain");
        });
        // Bound here and not in the thread, so the port is known before any URL is built.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // The socket already listens; this only makes sure stop() finds the loop running.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
    ~LocalServer() {
        // Opened first: a handler still waiting in the gate would otherwise hold up the shutdown
        // for as long as five seconds. The join must follow stop, which ends the listening loop.
        gate.Open();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    Gate gate;
    std::atomic<int> arrivals{0};
    std::mutex m;
    std::string seenBody, seenGameHeader, seenContentType;
};

using testing_support::RefusedPort;

class WebRequestTest : public testing_support::WorldFixture {
protected:
    // Looked up on each call, because RecreateWorld replaces the world and a stored reference
    // would outlive its manager.
    NetManager& net() { return NetManager::Of(world()); }
    // Frames until the request ends, letting the network breathe between frames as a real frame pace would;
    // bounded so a hang fails instead of blocking. Returns the frames stepped.
    int StepUntilDone(const WebRequest& r, int maxFrames = 400) {
        // Reaching maxFrames ends the loop quietly, so callers still have to check isDone or the
        // result. A request that has already ended costs no frame and returns 0.
        int frames = 0;
        while (!r.isDone() && frames < maxFrames) {
            net().WaitForActivity(20);
            Step();
            ++frames;
        }
        return frames;
    }
    // Frames until the server has seen n requests arrive (bounded).
    void StepUntilArrivals(int n, int maxFrames = 400) {
        // The count runs from the server's start, not from this call, and giving up is silent;
        // tests that depend on the number check arrivals themselves.
        for (int i = 0; i < maxFrames && server.arrivals < n; ++i) {
            net().WaitForActivity(20);
            Step();
        }
    }
    LocalServer server;
};

TEST_F(WebRequestTest, PostArrivesWithHeaderAndBodyAndTheReplyComesBackInAFrame) {
    const std::string body = "{\"score\":1234,\"name\":\"Miraf\xc3\xa9n\"}";  // raw UTF-8 goes as is
    auto req = WebRequest::Post(server.Url("/api/score"), body);
    req->SetRequestHeader("X-Game", "mirafen");
    int calls = 0;
    // A default id matches no running thread and -1 no frame, so a callback that never ran fails
    // the checks below.
    std::thread::id callbackThread;
    int64_t callbackFrame = -1;
    req->Send([&](WebRequest& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        callbackFrame = engine::Time::frameCount();
        EXPECT_EQ(&r, req.get());
    });
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->result(), WebRequestResult::InProgress);
    StepUntilDone(*req);

    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->result(), WebRequestResult::Success) << req->error();
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->text(), "{\"ok\":true}");
    // Asked for in lower case although the server sends X-Reply: header names match regardless of
    // case.
    EXPECT_EQ(req->GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(callbackFrame, engine::Time::frameCount()) << "runs inside the frame that finished it";
    {
        std::lock_guard<std::mutex> lock(server.m);
        EXPECT_EQ(server.seenBody, body);
        EXPECT_EQ(server.seenGameHeader, "mirafen");
        // The test sets no content type, so this is the one Post supplies.
        EXPECT_EQ(server.seenContentType, "application/json");
    }
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, FailuresComeBackAsTheirKind) {
    struct Case {
        std::string url;
        float timeout;
        WebRequestResult expected;
        long status;
        std::string errorPart;
    };
    // Without an HTTP reply the status stays 0 and the kind is ConnectionError, whether the port
    // refused or time ran out. A reply with status 500 did arrive, so it is a ProtocolError. The
    // 0.2 second limit is far below the gate's five seconds, so the client is the one to give up.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x", 0, WebRequestResult::ConnectionError, 0,
         ""},
        {server.Url("/slow"), 0.2f, WebRequestResult::ConnectionError, 0, "timed out"},
        {server.Url("/fail"), 0, WebRequestResult::ProtocolError, 500, "HTTP 500"},
    };
    for (const Case& c : cases) {
        auto req = WebRequest::Get(c.url);
        req->SetTimeout(c.timeout);
        bool called = false;
        req->Send([&](WebRequest&) { called = true; });
        StepUntilDone(*req);
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(req->isDone());
        EXPECT_EQ(req->result(), c.expected)
            << engine::WebRequestResultName(req->result()) << ": " << req->error();
        EXPECT_EQ(req->responseCode(), c.status);
        EXPECT_FALSE(req->error().empty());
        EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << req->error();
        EXPECT_TRUE(called);
    }
    auto fail = WebRequest::Get(server.Url("/fail"));
    fail->Send();
    StepUntilDone(*fail);
    EXPECT_EQ(fail->text(), "oops") << "the body of an error reply is kept";
}

TEST_F(WebRequestTest, AFrameNeverWaitsForTheNetwork) {
    auto req = WebRequest::Get(server.Url("/slow"));
    req->Send();
    StepUntilArrivals(1);
    ASSERT_EQ(server.arrivals, 1);
    int64_t before = engine::Time::frameCount();
    int pendingFrames = 0;
    // No WaitForActivity here: the frames run back to back with the reply held. They have to
    // finish within the gate's five seconds, after which the reply would leave by itself.
    for (int i = 0; i < 50; ++i) {
        Step();
        if (!req->isDone()) ++pendingFrames;
    }
    EXPECT_EQ(engine::Time::frameCount() - before, 50);
    EXPECT_EQ(pendingFrames, 50) << "every frame returned while the reply was held back";
    server.gate.Open();
    pendingFrames += StepUntilDone(*req);
    EXPECT_GT(pendingFrames, 1);
    EXPECT_EQ(req->result(), WebRequestResult::Success) << req->error();
    EXPECT_EQ(req->text(), "late");
}

TEST_F(WebRequestTest, PlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The verdict depends on the parsed scheme and host, not on text found elsewhere in the URL. A
    // first octet of 127 counts as loopback whatever follows, 128 does not. A loopback name used
    // as the front of a longer host name, or placed after a '#', does not help. Upper case is
    // accepted in scheme and host, https may go to other hosts, and other schemes are refused even
    // to loopback.
    const Case cases[] = {
        {"http://127.0.0.1:8080/a", true},
        {"http://127.3.4.5/", true},
        {"http://localhost:1/x", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9000/x", true},
        {"https://example.com/api", true},
        {"HTTPS://analytics.example.org/", true},
        {"http://example.com/", false},
        {"http://10.0.0.1/", false},
        {"http://128.0.0.1/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://user@example.com/", false},
        {"http://example.com/#@127.0.0.1", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(NetManager::IsAllowedUrl(c.url, &why), c.allowed) << c.url << " " << why;
    }

    auto req = WebRequest::Post("http://example.com/collect?key=secret", "{}");
    int calls = 0;
    // A refused request is finished when Send returns, but its callback still waits for the next
    // frame, so callers see one order of events for refusals and real replies.
    req->Send([&](WebRequest&) { ++calls; });
    EXPECT_TRUE(req->isDone()) << "refused at once";
    EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(net().inFlight(), 0u);
    EXPECT_TRUE(
        log().Contains("WebRequest refused: plain http is only allowed to loopback addresses: "
                       "http://example.com/collect"));
    EXPECT_FALSE(log().Contains("secret")) << "queries stay out of the log";
    EXPECT_EQ(calls, 0) << "completions run in frames, never inside Send";
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, RequestsBeyondTheCapWaitTheirTurn) {
    net().SetMaxInFlight(2);
    std::vector<std::shared_ptr<WebRequest>> reqs;
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        reqs.push_back(WebRequest::Get(server.Url("/slow")));
        // i is captured by value because the loop variable is gone when the callback runs.
        reqs.back()->Send([&order, i](WebRequest&) { order.push_back(i); });
    }
    EXPECT_EQ(net().inFlight(), 2u);
    EXPECT_EQ(net().queued(), 2u);
    StepUntilArrivals(2);
    // Extra rounds give the two queued requests time to leave if the cap did not hold. With the
    // gate shut, neither of the first two can finish and free a place.
    for (int i = 0; i < 5; ++i) {
        net().WaitForActivity(20);
        Step();
    }
    EXPECT_EQ(server.arrivals, 2) << "the queued two have not left";
    EXPECT_EQ(net().queued(), 2u);

    server.gate.Open();
    for (auto& r : reqs)
        StepUntilDone(*r);
    EXPECT_EQ(server.arrivals, 4);
    for (auto& r : reqs)
        EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
    // Only the number is checked: requests in flight together may finish in either order.
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(net().inFlight(), 0u);
}

TEST_F(WebRequestTest, OversizedRepliesAndAbortsEndCleanly) {
    net().SetMaxResponseBytes(100);
    auto big = WebRequest::Get(server.Url("/big"));
    big->Send();
    StepUntilDone(*big);
    // The reply has 1000 bytes against a limit of 100; the part already received is not handed out
    // as text.
    EXPECT_EQ(big->result(), WebRequestResult::DataProcessingError);
    EXPECT_TRUE(big->text().empty());

    auto slow = WebRequest::Get(server.Url("/slow"));
    bool called = false;
    slow->Send([&](WebRequest&) { called = true; });
    StepUntilArrivals(1);
    // Takes effect at once, outside any frame: the request is done and its place is free. The
    // callback still comes with the next Step, although the server has not answered.
    slow->Abort();
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->error(), "Request aborted");
    EXPECT_EQ(net().inFlight(), 0u);
    Step();
    EXPECT_TRUE(called);
}

TEST_F(WebRequestTest, CompletionOfADestroyedOwnerIsSkipped) {
    auto* owner = engine::GameObject::Create("Sender");
    auto req = WebRequest::Get(server.Url("/fail"));
    bool called = false;
    req->Send(owner, [&](WebRequest&) { called = true; });
    engine::DestroyImmediate(owner);
    StepUntilDone(*req);
    // One more frame after the end, so that a late callback would have its chance to show up.
    Step();
    EXPECT_TRUE(req->isDone());
    EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, QuitGivesUnfinishedRequestsABoundedWaitThenDropsThem) {
    net().SetQuitWait(0.2);
    auto stuck = WebRequest::Get(server.Url("/slow"));
    bool called = false;
    stuck->Send([&](WebRequest&) { called = true; });
    StepUntilArrivals(1);
    auto start = std::chrono::steady_clock::now();
    RecreateWorld();
    auto waited = std::chrono::steady_clock::now() - start;
    // The gate holds the reply for five seconds, so a quit that finishes in under three cannot
    // have waited for it. The 0.2 seconds set above are the expected wait.
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_TRUE(stuck->isDone());
    EXPECT_EQ(stuck->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log().Contains("dropped 1 unfinished request(s) at quit: " + server.Url("/slow")));

    // A reply that lands within the wait still completes.
    server.gate.Open();
    // Set again because the new world has its own manager. No Step follows the Send, so the reply
    // must arrive and its callback must run during the teardown itself. called is still false from
    // the first half, which makes it usable for this check.
    net().SetQuitWait(3);
    auto late = WebRequest::Get(server.Url("/slow"));
    late->Send([&](WebRequest&) { called = true; });
    RecreateWorld();
    EXPECT_TRUE(called);
    EXPECT_EQ(late->result(), WebRequestResult::Success) << late->error();
}

}  // namespace
