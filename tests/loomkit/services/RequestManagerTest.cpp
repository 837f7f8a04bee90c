/*
 * Checks how backend requests are addressed, sent, answered and logged, using a local server and
 * the real network layer. Addresses are built from configuration values that have to be set before
 * Boot. A transfer ends in the network layer, but its answer is delivered by a later frame, so
 * tests either step until a callback ran or finish the transfers first and then count frames. A
 * missing result is an empty optional, whatever the cause. The last tests cover the advertising id
 * and the identity values used by the session record.
 */
#include <optional>

#include "engine/platform/AdvertisingId.h"
#include "engine/platform/SystemInfo.h"
#include "tests/loomkit/services/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using Mirafen::Loomkit::RequestManager;
using Response = std::optional<std::string>;

class Requests : public AnalyticsFixture {
protected:
    void TearDown() override {
        // The switch is static and outlives the world, so a test that leaves it on would change
        // the addresses of later tests.
        RequestManager::DEV_MODE = false;
        AnalyticsFixture::TearDown();
    }
    // Runs the network outside frames until nothing is left in flight, so everything ends before one frame.
    void FinishTransfers() {
        // Queued requests count too, since they have not started yet. The loop is bounded, so a
        // server that never answers can't hang the test. No frame runs here, which leaves the
        // callbacks waiting for the next Step.
        auto& net = engine::NetManager::Of(world());
        for (int i = 0; i < 500 && (net.inFlight() > 0 || net.queued() > 0); ++i) {
            net.WaitForActivity(10);
            net.Poll();
        }
    }

    // Its base address ends in "/v", so tests append the version themselves: Base() + "6/a" is
    // requested as /v6/a.
    BackendServer server;
};

TEST_F(Requests, AddressesAreTheBaseThenTheVersionThenThePath) {
    struct Case {
        // devMode goes into the static switch, while prod is the caller's demand for the
        // production address and wins over it.
        bool devMode;
        bool prod;
        engine::InstallMode mode;
        std::string expected;
    };
    // The base stops right before the version number: ".../v" plus "6" plus "/analytics/session".
    config["UrlProd"] = "https://backend.example/v";
    config["UrlDev"] = "http://127.0.0.1:3000/v";
    Boot();
    // The development base is expected in one row alone: switch on, production not demanded,
    // developer install.
    for (const auto& c : {
             Case{false, false, engine::InstallMode::DeveloperBuild,
                  "https://backend.example/v6/analytics/session"},
             Case{true, false, engine::InstallMode::DeveloperBuild,
                  "http://127.0.0.1:3000/v6/analytics/session"},
             Case{true, true, engine::InstallMode::DeveloperBuild,
                  "https://backend.example/v6/analytics/session"},
             // Development addresses never reach a store build.
             Case{true, false, engine::InstallMode::Store, "https://backend.example/v6/analytics/session"},
         }) {
        // A debug build is always a test build.
        if (c.mode == engine::InstallMode::Store && engine::Application::isDebugBuild()) continue;
        RequestManager::DEV_MODE = c.devMode;
        engine::Application::SetInstallMode(c.mode);
        EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", c.prod), c.expected)
            << c.devMode << c.prod;
    }
    RequestManager::DEV_MODE = false;
    engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
    EXPECT_EQ(requests()->GetUrlEmpty("analytics/session"), "https://backend.example/v6/analytics/session");
    // The analytics manager puts its own "analytics/" in front, so "session" ends at the same
    // address as the full path given to the request manager.
    EXPECT_EQ(analytics()->GetUrlEmpty("session"), "https://backend.example/v6/analytics/session");
}

TEST_F(Requests, WithoutAProductionBaseThereIsNoAddress) {
    Boot();
    EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", false), "");
    std::vector<Response> answers;
    // The empty address is answered inside the call; no frame is stepped before the check.
    requests()->SendPost("", "{}", [&](const Response& r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<Response>{std::nullopt});
    // One line in total, for the address lookup and the post together.
    EXPECT_EQ(log().Count("[Loomkit - Request] No backend address is set"), 1);
}

TEST_F(Requests, APostCarriesItsBodyAsItIsWithTheJsonHeaderAndItsAnswerComesBack) {
    Boot();
    // Holds characters outside ASCII, so any re-encoding or escaping on the way would change the
    // bytes the server sees.
    const std::string body = "{\"name\":\"Flämmchen ✓\",\"n\":1}";
    std::vector<Response> answers;
    requests()->SendPost(server.Base() + "6/analytics/session", body,
                         [&](const Response& r) { answers.push_back(r); });
    // The request is pending from the moment it is sent until its answer has been delivered.
    EXPECT_EQ(requests()->pendingRequests(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/v6/analytics/session");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(answers, std::vector<Response>{std::string("{\"ok\":true}")});
    EXPECT_EQ(requests()->pendingRequests(), 0u);
}

TEST_F(Requests, AFailedRequestAnswersNoneAndIsLoggedUnderTheRequestCategory) {
    struct Case {
        const char* name;
        bool refused;
    };
    // Turns on the request category, without which the error line checked below is not expected.
    config["activeLogs"] = 2;
    Boot();
    server.SetAnswer(BackendServer::Answer::Error500);
    for (auto c : {Case{"500", false}, Case{"refused", true}}) {
        log().Clear();
        // The first kind of failure has an HTTP response and the second has no connection at all;
        // the caller gets the same empty answer for both.
        std::string url =
            c.refused ? "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/v6/x" : server.Base() + "6/x";
        std::vector<Response> answers;
        requests()->SendPost(url, "{}", [&](const Response& r) { answers.push_back(r); });
        ASSERT_TRUE(StepUntil([&] { return !answers.empty(); })) << c.name;
        // Exactly one answer, and an empty one: the text of an error response is not passed on.
        EXPECT_EQ(answers, std::vector<Response>{std::nullopt}) << c.name;
        EXPECT_EQ(log().Count("[Loomkit - Request][WebRequest][ERROR] " + url + " "), 1) << log().Dump();
    }
}

TEST_F(Requests, AFailedPostLeavesOneWarningWithoutItsDocumentInAStoreBuild) {
    if (engine::Application::isDebugBuild()) GTEST_SKIP() << "a debug build is always a test build";
    engine::Application::SetInstallMode(engine::InstallMode::Store);
    Boot();
    server.SetAnswer(BackendServer::Answer::Error500);
    // A recognisable word that must not turn up in the log, because the warning may name the
    // address but not the content.
    const std::string document = "{\"session_document\":1}";
    const std::string https = "https://127.0.0.1:" + server.Base().substr(server.Base().rfind(':') + 1);
    struct Case {
        const char* name;
        std::string url;
        bool withAnswer;
    };
    for (const auto& c :
         {Case{"500", server.Base() + "6/a", false},
          Case{"refused", "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/v6/b", false},
          Case{"no TLS on the other side", https + "6/c", false},
          Case{"500, with an answer", server.Base() + "6/d", true}}) {
        log().Clear();
        int answers = 0;
        RequestManager::OnComplete answer = [&](const Response&) { ++answers; };
        // Three rows pass no callback. The warning has to appear there as well, since nobody else
        // would learn of the failure.
        requests()->SendPost(c.url, document, c.withAnswer ? answer : nullptr);
        FinishTransfers();
        // The transfers are over by now; these frames deliver their results and write the warning.
        Step(3);
        EXPECT_EQ(log().Count("[Loomkit - Request] Post to " + c.url + " failed: "), 1)
            << c.name << log().Dump();
        EXPECT_FALSE(log().Contains("session_document")) << c.name;
        EXPECT_EQ(answers, c.withAnswer ? 1 : 0) << c.name;
    }
}

TEST_F(Requests, AnAddressThatIsNeitherHttpsNorLoopbackIsRefused) {
    Boot();
    std::vector<Response> answers;
    // Plain HTTP is accepted for loopback, as the other tests show, but this host is not loopback.
    // The refusal comes back inside the call and nothing reaches the network.
    requests()->SendPost("http://backend.example/v6/analytics/session", "{}",
                         [&](const Response& r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<Response>{std::nullopt});
    EXPECT_TRUE(log().Contains("[Loomkit - Request] Refused http://backend.example/v6/analytics/session"));
    EXPECT_EQ(engine::NetManager::Of(world()).inFlight(), 0u);
    EXPECT_EQ(requests()->pendingRequests(), 0u);
}

TEST_F(Requests, TwoRequestsEndingTogetherAnswerInTwoFramesInSendOrder) {
    Boot();
    std::vector<std::string> order;
    requests()->SendPost(server.Base() + "6/a", "{}", [&](const Response&) { order.push_back("a"); });
    requests()->SendPost(server.Base() + "6/b", "{}", [&](const Response&) { order.push_back("b"); });
    FinishTransfers();
    // Both transfers must be over before the first frame, or the order below could come from
    // network timing instead of the one-answer-per-frame rule.
    ASSERT_EQ(engine::NetManager::Of(world()).inFlight(), 0u);
    Step();
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Requests, ThePostLineIsWrittenOnlyWithTheRequestCategory) {
    // The value is a bit mask: 1 | 4 sets two other categories and leaves out 2, so the line must
    // stay away although logging is on.
    for (int logs : {0, 1 | 4, 2}) {
        Relaunch();
        config["activeLogs"] = logs;
        Boot();
        requests()->SendPost(server.Base() + "6/a", "{\"k\":1}", nullptr);
        // Written by SendPost itself, before any frame runs.
        EXPECT_EQ(log().Count("[Loomkit - Request][POST] " + server.Base() + "6/a = {\"k\":1}"),
                  logs == 2 ? 1 : 0)
            << logs;
        log().Clear();
    }
}

TEST_F(Requests, TheAdvertisingIdIsKeptOnlyWhileTrackingIsAllowed) {
    struct Case {
        // The id stored earlier, followed by what the platform answers. An empty answer with
        // tracking allowed keeps the stored id; with tracking refused the stored id is erased, and
        // the limited id is not stored in its place.
        std::string saved;
        std::string answer;
        bool tracking;
        std::string expected;
    };
    Boot();
    for (const auto& c :
         {Case{"old-id", "", true, "old-id"}, Case{"old-id", "new-id", true, "new-id"},
          Case{"", "new-id", true, "new-id"}, Case{"old-id", engine::AdvertisingId::kLimitedId, false, ""},
          Case{"", engine::AdvertisingId::kLimitedId, false, ""}}) {
        data()->SetAdvertisingId(c.saved);
        // Calls the handler directly, so the rows don't depend on the platform's own answer.
        requests()->OnAdvertisingId(c.answer, c.tracking, "");
        EXPECT_EQ(data()->GetAdvertisingId(), c.expected) << c.saved << " / " << c.answer;
        EXPECT_EQ(requests()->GetAdvertisingId(), c.expected);
    }
}

TEST_F(Requests, TheFirstFrameAsksThePlatformForTheAdvertisingId) {
    Boot();
    // The platform answers some frames after boot, hence the wait of up to 30 frames.
    ASSERT_TRUE(StepUntil([&] { return !data()->GetAdvertisingId().empty(); }, 30));
    std::string id = data()->GetAdvertisingId();
    EXPECT_NE(id, engine::AdvertisingId::kLimitedId);

    // The next launch with tracking limited: the earlier id is forgotten and not sent.
    Relaunch();
    // Has to be set before Boot, because the question goes out with the first frame.
    engine::AdvertisingId::SetTrackingEnabled(false);
    Boot();
    ASSERT_TRUE(StepUntil([&] { return data()->GetAdvertisingId().empty(); }, 30));
    // Further frames, to show that no later answer brings the id back.
    Step(10);
    EXPECT_EQ(data()->GetAdvertisingId(), "");
}

TEST_F(Requests, TheIdentityAnswersOfTheSessionRecord) {
    Boot();
    EXPECT_EQ(requests()->GetPlatform(), RequestManager::e_Platforms::Android);
    // The same number the session record carries as device_platform.
    EXPECT_EQ(requests()->GetDevicePlatform(), 2);
    EXPECT_EQ(requests()->GetDeviceKey(), engine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(requests()->GetGameKey(), "mirafen");
    EXPECT_EQ(requests()->GetGameVersion(), engine::Application::version());
    EXPECT_EQ(requests()->GetGameAbTesting(), ab()->GetPlayerSample());
}

}  // namespace
}  // namespace analytics_test
