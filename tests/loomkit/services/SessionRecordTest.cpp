/*
 * Checks the session document that the analytics manager builds and posts when the app pauses or
 * quits. The main test plays a scripted run, rebuilds the whole document from its own frame log
 * and compares it member by member and then as text. The other tests take one part at a time:
 * level and event counters, frame rates, the time spent in the background, the limit on kept ad
 * impressions, attribution, and failing posts. A pause closes the current session, so counters
 * read after it belong to a new one. Clock, display and network are controlled by the tests, which
 * set them up before Boot.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/SystemInfo.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Recorder.h"
#include "engine/platform/DisplayClock.h"
#include "tests/loomkit/services/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using engine::Json;
using Mirafen::Loomkit::AnalyticsManager;

// Lower-case 8-4-4-4-12 hexadecimal, version 4, RFC 4122 variant.
bool IsUuidV4(const std::string& s) {
    // 32 digits and 4 dashes. The fixed positions read further down rely on this length.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = s[i];
        // Rejects a missing dash at one of the four positions as well as a stray dash anywhere
        // else.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Index 14 opens the third group and holds the version. Index 19 opens the fourth, where the
    // variant's top bits 10 leave the digits 8, 9, a and b.
    return s[14] == '4' && std::string("89ab").find(s[19]) != std::string::npos;
}

std::vector<std::string> Keys(const Json& object) {
    // Names in the object's own iteration order, so comparing two lists finds a missing or an
    // extra member at once.
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The frames of a run as the analytics manager sees them: each frame's real delta and whether a
// full-screen ad was up during its updates.
struct FrameLog {
    struct Frame {
        float delta;
        bool ad;
    };
    std::vector<Frame> frames;

    // The sums the record must carry, worked out from the frames in the order they ran.
    struct Sums {
        float load = 0, noAds = 0, ads = 0;
        int noAdsNb = 0, adsNb = 0;
    };
    // The first TIME_LOAD_NB frames count as loading even if an ad is up; after that a frame goes
    // to one side or the other by its flag. The sums are kept in float and added in run order,
    // because float addition rounds differently in another order or in double and the record is
    // compared exactly.
    Sums Expected() const {
        Sums s;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (i < AnalyticsManager::TIME_LOAD_NB) {
                s.load += frames[i].delta;
            } else if (frames[i].ad) {
                s.ads += frames[i].delta;
                ++s.adsNb;
            } else {
                s.noAds += frames[i].delta;
                ++s.noAdsNb;
            }
        }
        return s;
    }
};

class SessionRecord : public AnalyticsFixture {
protected:
    static constexpr const char* kTenjinKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

    // Like UseInterstitials, this must run before Boot, which is when the tests expect the
    // configuration to be read.
    void UseServer() { config["UrlProd"] = server.Base(); }
    // Removes the waiting times so an interstitial can be shown as soon as it is ready, and turns
    // banners off so that no banner impression enters the record.
    void UseInterstitials() {
        config["AndroidInterstitial"] = "inter-unit";
        config["UseBanners"] = false;
        config["InterstitialInterval"] = 0;
        config["useCustomFirstInterDelay"] = false;
        config["PauseGameDuringAd"] = true;
    }

    bool AdUp() const { return ads() && ads()->IsInterstitialOrRewardedVisible(); }
    // Runs one frame and logs it. A test that compares with the frame log has to advance through
    // this and not through Step, whose frames the log would miss. The short wait afterwards gives
    // network transfers real time, since simulated frames pass much faster than the clock.
    void Frame(double delta = kFrame) {
        world().Step(delta);
        frames.frames.push_back({static_cast<float>(delta), AdUp()});
        engine::NetManager::Of(world()).WaitForActivity(1);
    }
    bool FrameUntil(const std::function<bool()>& done, int maxFrames = 600, double delta = kFrame) {
        // The condition is tested before each frame, so nothing runs if it already holds.
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frame(delta);
        return done();
    }
    // Shows one interstitial through the ad manager, stepping at 1/30 s while it is up.
    void WatchInterstitial() {
        // A failed ASSERT leaves this helper but not the test that called it, which is why the
        // caller checks interstitialEnds afterwards.
        ASSERT_TRUE(FrameUntil([&] { return ads()->isEnableInterstitial(); }));
        ads()->ShowInterstitial(nullptr, -1, false);  // the first call of a run only arms
        ASSERT_TRUE(FrameUntil([&] { return ads()->IsInterstitialAdReady(false); }));
        ASSERT_TRUE(ads()->ShowInterstitial([&] { ++interstitialEnds; }, -1, false));
        ASSERT_TRUE(FrameUntil([&] { return AdUp(); }));
        // The slower step gives the ad frames a rate of their own, distinct from the frames around
        // them.
        ASSERT_TRUE(FrameUntil([&] { return !AdUp(); }, 600, 1.0 / 30));
    }
    Json Posted(size_t i) const {
        // Gives a null document when fewer posts have arrived, so a missing post fails on the
        // comparison and not on an index out of range.
        auto seen = server.seen();
        return i < seen.size() ? Json::parse(seen[i].body) : Json();
    }

    BackendServer server;
    FrameLog frames;
    int interstitialEnds = 0;
};

TEST_F(SessionRecord, AScriptedRunIsPostedAtPauseMemberByMemberAndAgainAtQuit) {
    UseServer();
    UseInterstitials();
    config["MmpTenjin"] = true;
    config["TenjinApiKey"] = kTenjinKey;
    // The values probe the conversion: quotes and an accent must survive escaping, "TRUE" has to
    // read as true in spite of its case, and "yes" does not count as true. Members left out here
    // are expected as null.
    engine::sdk::Attribution::Get().script().deferredDeeplink = {{"ad_network", "organic"},
                                                                 {"campaign_name", "Spring \"fête\""},
                                                                 {"clicked_tenjin_link", "TRUE"},
                                                                 {"is_first_session", "yes"}};
    // Boot is told not to run the first frame, so that the next line can run it and log it.
    Boot(false);
    Frame();
    // The session's play time is measured from the end of the first frame.
    float sessionStart = engine::Time::time();
    // Enough frames to leave the loading phase, so the ad and the level fall into the counted
    // part.
    for (int i = 0; i < 20; ++i)
        Frame();

    hub()->OnGameStarted(3);
    float gameStart = engine::Time::time();
    analytics()->AddCustomEvent(0, 1);
    WatchInterstitial();
    ASSERT_EQ(interstitialEnds, 1);
    // A third step length, so the rate without ads is neither the default one nor that of the ad
    // frames.
    for (int i = 0; i < 30; ++i)
        Frame(1.0 / 40);
    hub()->OnGameFinished(true, 12.5f);
    // Read before another frame moves the clock, since the play times are compared to the
    // millisecond.
    float gameEnd = engine::Time::time();
    Frame();

    // The pause closes the session and sends it. The frames stepped afterwards wait for the post
    // and no longer belong to the record.
    world().SetPaused(true);
    float sessionEnd = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return server.count() >= 1; }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/v6/analytics/session");
    EXPECT_EQ(seen[0].contentType, "application/json");
    const std::string& body = seen[0].body;
    Json doc = Json::parse(body);
    // Parsing and writing it again must give the same text, which rules out extra spaces.
    EXPECT_EQ(body, doc.dump()) << "the document is compact";

    // The simulated SDK picks the revenue and the creative id, so both are read from its recorded
    // callback.
    auto* revenuePaid = engine::sdk::Recorder::Get().Last(
        "AdMediation", engine::sdk::Recorder::Kind::Callback, "InterstitialRevenuePaid");
    ASSERT_NE(revenuePaid, nullptr);
    // Taken before anything else is logged, so it covers the posted session alone.
    FrameLog::Sums sums = frames.Expected();
    // Restates the manager's rule independently: zero without frames or time, otherwise rounded to
    // the nearest whole number with halves going to the even one.
    auto rate = [](int n, float t) { return n == 0 || t == 0 ? 0 : static_cast<int>(std::nearbyint(n / t)); };

    Json ad = Json::object();
    // Narrowed to float before it becomes JSON, because the record holds a float; the double's
    // extra digits would not match.
    ad["revenue"] = engine::json::FromFloat(static_cast<float>(revenuePaid->data["revenue"].get<double>()));
    ad["country_code"] = "US";
    ad["currency"] = nullptr;
    ad["network_name"] = "LocalNetwork";
    ad["ad_unit_id"] = "inter-unit";
    ad["network_placement"] = "local-placement";
    ad["placement"] = "";
    ad["creative_id"] = revenuePaid->data["creativeId"];

    Json tenjin = Json::object();
    tenjin["is_init"] = true;
    tenjin["advertising_id"] = nullptr;
    tenjin["ad_network"] = "organic";
    tenjin["campaign_id"] = nullptr;
    tenjin["campaign_name"] = "Spring \"fête\"";
    tenjin["site_id"] = nullptr;
    tenjin["referrer"] = nullptr;
    tenjin["deferred_deeplink_url"] = nullptr;
    tenjin["clicked_tenjin_link"] = true;
    tenjin["is_first_session"] = false;

    Json game = Json::object();
    game["level"] = 3;
    // A JSON text held in a string, so its quotes appear escaped in the posted body.
    game["data"] = "{\"score\":12.5}";
    game["status"] = "WIN";
    // Milliseconds cut off, not rounded: 12.3456 s gives 12345.
    game["playtime"] = static_cast<int>((gameEnd - gameStart) * 1000);

    Json session = Json::object();
    // The key is new for each session and can't be predicted, so it is copied from the document.
    // Its form is checked separately further down.
    session["key"] = doc["session"]["key"];
    session["is_first"] = true;
    session["is_consent_flow_shown"] = false;
    session["consent_flow_status"] = 0;
    // Counts levels still open: the start raised it to 1 and the win moved that level over to
    // nb_win.
    session["nb_start"] = 0;
    session["nb_win"] = 1;
    session["nb_lose"] = 0;
    session["playtime"] = static_cast<int>((sessionEnd - sessionStart) * 1000);
    // These three are whole seconds, rounded, unlike the play times in milliseconds.
    session["time_load"] = static_cast<int>(std::nearbyint(sums.load));
    session["time_no_ads"] = static_cast<int>(std::nearbyint(sums.noAds));
    session["time_ads"] = static_cast<int>(std::nearbyint(sums.ads));
    // Taken from the combined frames and the combined time. Averaging the two rates would give a
    // different number when the parts differ in length.
    session["fps"] = rate(sums.noAdsNb + sums.adsNb, sums.noAds + sums.ads);
    session["fps_no_ads"] = rate(sums.noAdsNb, sums.noAds);
    session["fps_ads"] = rate(sums.adsNb, sums.ads);
    session["app_tracking_status"] = "";
    session["push_notif_status"] = "";
    session["tenjin"] = tenjin;
    session["bundleID"] = engine::Application::identifier();
    session["mmp"] = "TENJIN";
    session["mediation"] = "APPLOVIN";
    session["installerName"] = engine::Application::installerName();
    session["subplatform"] = "Google";
    session["events"] = Json::object();
    // Events stand in the order of their first count: the custom one was added before the ad was
    // shown.
    session["events"]["custom_event_0"] = 1;
    session["events"]["interstitial_show"] = 1;
    session["games"] = Json::array({game});
    session["inApps"] = Json::array();
    session["ads_interstitial"] = Json::array({ad});
    session["ads_rewarded"] = Json::array();
    session["ads_banner"] = Json::array();
    session["ads_inapp"] = Json::array();

    Json expected = Json::object();
    expected["device_key"] = engine::SystemInfo::deviceUniqueIdentifier();
    expected["device_platform"] = 2;
    expected["device_advertising_id"] = data()->GetAdvertisingId();
    expected["device_model"] = engine::SystemInfo::deviceModel();
    expected["device_os_version"] = engine::SystemInfo::operatingSystem();
    expected["device_memory_size"] = engine::SystemInfo::systemMemorySize();
    expected["device_processor_count"] = engine::SystemInfo::processorCount();
    expected["device_processor_frequency"] = engine::SystemInfo::processorFrequency();
    expected["device_processor_type"] = engine::SystemInfo::processorType();
    expected["game_key"] = "mirafen";
    expected["game_version"] = engine::Application::version();
    expected["game_ab_testing"] = ab()->GetPlayerSample();
    expected["sdk_version"] = "2.16.0";
    expected["session"] = session;

    // Member by member, so a failure names the member; then the whole text, which also pins the order.
    ASSERT_EQ(Keys(doc), Keys(expected));
    // The session is skipped here because a mismatch would print the whole object; its members are
    // compared one by one below.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (it.key() != "session") {
            EXPECT_EQ(doc[it.key()], it.value()) << it.key();
        }
    ASSERT_EQ(Keys(doc["session"]), Keys(session));
    for (auto it = session.begin(); it != session.end(); ++it)
        EXPECT_EQ(doc["session"][it.key()], it.value()) << "session." << it.key();
    EXPECT_EQ(body, expected.dump());

    EXPECT_TRUE(IsUuidV4(doc["session"]["key"].get<std::string>()));
    EXPECT_FALSE(data()->GetAdvertisingId().empty());
    // Without ad frames the ad figures would all be zero and their comparison would say little.
    EXPECT_GT(sums.adsNb, 0);
    // The frame in which the ad appeared still ran at the default step; the following ones at 1/30
    // s keep the rounded rate at 30.
    EXPECT_EQ(doc["session"]["fps_ads"], 30);
    // The revenue keeps the float's own digits.
    EXPECT_NE(body.find("\"revenue\":" + engine::json::FloatText(
                                             static_cast<float>(revenuePaid->data["revenue"].get<double>()))),
              std::string::npos);

    // The next session: a new key, counters from zero; posted once at quit.
    world().SetPaused(false);
    // Coming back to the foreground must not post anything by itself.
    Step(5);
    EXPECT_EQ(server.count(), 1u);
    world().Quit();
    // No stepping in between: the second post has reached the server by the time Quit returns.
    ASSERT_EQ(server.count(), 2u);
    Json second = Posted(1);
    EXPECT_TRUE(IsUuidV4(second["session"]["key"].get<std::string>()));
    EXPECT_NE(second["session"]["key"], doc["session"]["key"]);
    EXPECT_EQ(second["session"]["nb_win"], 0);
    EXPECT_EQ(second["session"]["games"], Json::array());
    EXPECT_EQ(second["session"]["events"], Json::object());
    EXPECT_EQ(second["session"]["ads_interstitial"], Json::array());
    // The test group belongs to the player and not to the session, so it stays the same.
    EXPECT_EQ(second["game_ab_testing"], doc["game_ab_testing"]);
}

TEST_F(SessionRecord, ALevelOpenAtThePauseIsPostedAsStartedAndItsLaterEndCountsInNoSession) {
    UseServer();
    Boot();
    hub()->OnGameStarted(4);
    Step(30);
    world().SetPaused(true);
    ASSERT_TRUE(StepUntil([&] { return server.count() >= 1; }));
    // An unfinished level is posted with the status START, empty data and the time played so far.
    Json s = Posted(0)["session"];
    ASSERT_EQ(s["games"].size(), 1u);
    EXPECT_EQ(s["games"][0]["level"], 4);
    EXPECT_EQ(s["games"][0]["data"], "{}");
    EXPECT_EQ(s["games"][0]["status"], "START");
    EXPECT_GT(s["games"][0]["playtime"].get<int>(), 0);
    EXPECT_EQ(s["nb_start"], 1);

    world().SetPaused(false);
    // The session that held this level was closed by the pause. The end finds no open level in the
    // new one, so it must not create a win or push nb_start below zero.
    hub()->OnGameFinished(true);
    auto& now = analytics()->GetSession();
    EXPECT_EQ(now.nb_win, 0);
    EXPECT_EQ(now.nb_start, 0);
    EXPECT_TRUE(now.games.empty());
}

TEST_F(SessionRecord, TwoStartsWithoutAnEndLeaveTheFirstStartedWithItsPlayTime) {
    Boot();
    analytics()->OnGameStarted(1);
    // Twelve frames of play time for the first level, which the second start then closes without
    // giving it a result.
    Step(12);
    analytics()->OnGameStarted(2);
    auto& s = analytics()->GetSession();
    ASSERT_EQ(s.games.size(), 2u);
    EXPECT_EQ(s.games[0].status, "START");
    // Worked out in float and cut to an integer; a double product could land on the other side of
    // a whole millisecond.
    EXPECT_EQ(s.games[0].playtime, static_cast<int>(12 * static_cast<float>(kFrame) * 1000));
    EXPECT_EQ(s.nb_start, 2);
    // The result goes to the level started last. Of two open levels one becomes a loss, leaving
    // nb_start at 1.
    analytics()->OnGameFinished(false, "{\"a\":1}");
    EXPECT_EQ(s.games[1].status, "LOSE");
    EXPECT_EQ(s.games[1].data, "{\"a\":1}");
    EXPECT_EQ(s.nb_lose, 1);
    EXPECT_EQ(s.nb_start, 1);
}

TEST_F(SessionRecord, CustomEventsOutOfRangeAreLoggedAndNotCounted) {
    Boot();
    // Matched exactly, including the double space.
    const std::string error =
        "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it "
        "between 0 and 63 included";
    // 64 and -1 lie just outside both ends of the range, while 63 and 0 below are its last
    // accepted values.
    analytics()->AddCustomEvent(64, 1);
    analytics()->AddCustomEvent(-1, 1);
    EXPECT_EQ(log().Count(error), 2);
    EXPECT_TRUE(analytics()->GetSession().events.empty());
    analytics()->AddCustomEvent(63, 2);
    analytics()->AddCustomEvent(0, 1);
    analytics()->AddCustomEvent(63, 2);
    using Events = std::vector<std::pair<std::string, int>>;
    // Repeated counts add up, 2 + 2 = 4, and the list keeps the order of first use: 63 comes
    // before 0.
    EXPECT_EQ(analytics()->GetSession().events, (Events{{"custom_event_63", 4}, {"custom_event_0", 1}}));
}

TEST(SessionFrameRate, RoundsHalfToEvenAndIsZeroWithoutFramesOrTime) {
    struct Case {
        int frames;
        float seconds;
        float fps;
    };
    // 89 / 2 is 44.5 and goes down to 44, while 91 / 2 is 45.5 and goes up to 46: halves move to
    // the even neighbour. No frames or no time gives 0 and avoids a division by zero.
    for (auto c : {Case{90, 2.f, 45}, Case{89, 2.f, 44}, Case{91, 2.f, 46}, Case{0, 2.f, 0}, Case{10, 0.f, 0},
                   Case{290, 290 / 60.f, 60}})
        EXPECT_EQ(AnalyticsManager::Rate(c.frames, c.seconds), c.fps) << c.frames << " / " << c.seconds;
}

TEST_F(SessionRecord, ARunWithoutAdsHasNoAdFiguresAndTheOverallRateIsTheNoAdsOne) {
    UseServer();
    Boot();
    Step(100);
    // About 90 frames at 1/60 s remain after loading, plus these 50 at 1/30 s: roughly 140 frames
    // in 3.2 s, a rate near 44. Hence the bounds of 30 and 60 below.
    Step(50, 1.0 / 30);
    world().SetPaused(true);
    // The session is already gone when SetPaused returns, before the post has arrived.
    EXPECT_TRUE(Json::parse(analytics()->GetAppJson())["session"].is_null()) << "dropped once posted";
    ASSERT_TRUE(StepUntil([&] { return server.count() >= 1; }));
    Json s = Posted(0)["session"];
    EXPECT_EQ(s["time_ads"], 0);
    EXPECT_EQ(s["fps_ads"], 0);
    EXPECT_EQ(s["fps"], s["fps_no_ads"]);
    EXPECT_GT(s["fps"].get<int>(), 30);
    EXPECT_LT(s["fps"].get<int>(), 60);
    for (const char* list : {"ads_interstitial", "ads_rewarded", "ads_banner", "ads_inapp"})
        EXPECT_EQ(s[list], Json::array()) << list;
}

TEST_F(SessionRecord, InAWindowTheFiguresCountTheFramesDrawnOnRealTime) {
    // The world steps at 60 a second while the window draws 20 frames a second, the first one after a
    // half-second load.
    using engine::DisplayClock;
    const auto start = DisplayClock::Clock::now();
    // Started before Boot, so that the manager measures drawn frames from the beginning.
    DisplayClock::Start(start);
    Boot();
    auto shown = start + std::chrono::milliseconds(500);
    for (int frame = 0; frame < 300; ++frame) {
        // One drawn frame for three world steps: 60 / 3 = 20 a second. The 300 steps make 100
        // drawn frames, each 50 ms after the previous one.
        if (frame % 3 == 0) {
            DisplayClock::FramePresented(shown);
            shown += std::chrono::milliseconds(50);
        }
        Step();
    }
    EXPECT_EQ(analytics()->timeNb(), AnalyticsManager::TIME_LOAD_NB);
    // Ten drawn frames make up the loading time: the first after 0.5 s and nine more of 0.05 s,
    // 0.95 s together.
    EXPECT_NEAR(analytics()->timeLoad(), 0.5 + 9 * 0.05, 1e-3);
    EXPECT_EQ(AnalyticsManager::Rate(analytics()->fpsNoAdsNb(), analytics()->fpsNoAdsTime()), 20);
    // The display clock is shared by all worlds; left running, it would also govern the headless
    // part below.
    DisplayClock::Reset();

    // Headless, the fixed step stands for the screen.
    RecreateWorld();
    Boot();
    Step(300);
    EXPECT_EQ(AnalyticsManager::Rate(analytics()->fpsNoAdsNb(), analytics()->fpsNoAdsTime()), 60);
}

// The first frame after a resume spans the time in the background when the platform reports it so, or
// not at all; either way that time is no play time and the sums never go below what was played.
TEST_F(SessionRecord, TheResumeFrameAddsOnlyWhatItCarriesBeyondTheTimeAway) {
    struct Case {
        // The delta of the first frame after the resume; the time away is 600 s in each row.
        // 600.25 leaves 0.25 s to add. 0.25 and 599 are both shorter than the time away and add
        // nothing, where a plain subtraction would go negative.
        double resumeDelta;
        float addedTime;
    };
    // An arbitrary fixed moment. The clock handed to the manager reads this variable by reference,
    // so adding seconds to it while paused is the time in the background.
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    for (auto c : {Case{600.0 + 0.25, 0.25f}, Case{0.25, 0.f}, Case{599.0, 0.f}}) {
        Relaunch();
        AnalyticsManager::SetUtcClock([&] { return now; });
        Boot();
        Step(30);
        float time = analytics()->fpsNoAdsTime();
        int frames = analytics()->fpsNoAdsNb();
        world().SetPaused(true);
        now += std::chrono::seconds(600);
        world().SetPaused(false);
        // The resume itself corrects nothing that can be seen in the frame count.
        EXPECT_EQ(analytics()->fpsNoAdsNb(), frames);
        Step(1, c.resumeDelta);
        // The resume frame is left out of the count even when it adds time.
        EXPECT_EQ(analytics()->fpsNoAdsNb(), frames) << c.resumeDelta;
        EXPECT_FLOAT_EQ(analytics()->fpsNoAdsTime(), time + c.addedTime) << c.resumeDelta;
        Step(1);
        // From the following frame on, counting is normal again.
        EXPECT_EQ(analytics()->fpsNoAdsNb(), frames + 1);
    }
}

TEST_F(SessionRecord, AResumeWhileAnAdIsUpCorrectsTheAdsSums) {
    UseInterstitials();
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    AnalyticsManager::SetUtcClock([&] { return now; });
    Boot(false);
    Frame();
    ASSERT_TRUE(FrameUntil([&] { return ads()->isEnableInterstitial(); }));
    // As in WatchInterstitial, the first call shows nothing and merely arms the ad manager.
    ads()->ShowInterstitial(nullptr, -1, false);
    ASSERT_TRUE(FrameUntil([&] { return ads()->IsInterstitialAdReady(false); }));
    ASSERT_TRUE(ads()->ShowInterstitial(nullptr, -1, false));
    ASSERT_TRUE(FrameUntil([&] { return AdUp(); }));
    // One more frame with the ad up, so the ads sums are not empty when they are read.
    Frame();
    float noAds = analytics()->fpsNoAdsTime(), adsTime = analytics()->fpsAdsTime();
    int noAdsNb = analytics()->fpsNoAdsNb(), adsNb = analytics()->fpsAdsNb();
    world().SetPaused(true);
    now += std::chrono::seconds(60);
    world().SetPaused(false);
    // 60 of these 60.5 s were spent in the background, so 0.5 s is left for the ads sum.
    Frame(60.5);
    // If the long frame had ended the ad, its time could belong to the other sum and the checks
    // below would mean something else.
    ASSERT_TRUE(AdUp());
    EXPECT_EQ(analytics()->fpsNoAdsTime(), noAds);
    EXPECT_EQ(analytics()->fpsNoAdsNb(), noAdsNb);
    EXPECT_FLOAT_EQ(analytics()->fpsAdsTime(), adsTime + 0.5f);
    EXPECT_EQ(analytics()->fpsAdsNb(), adsNb);
    EXPECT_GE(analytics()->fpsNoAdsTime(), 0.f);
}

// Hours in the foreground with a banner refreshing: the session keeps its latest impressions only.
TEST_F(SessionRecord, ASessionKeepsItsLatestImpressionsPerFormat) {
    Boot();
    const size_t kept = AnalyticsManager::kKeptAdsPerFormat;
    for (size_t i = 0; i < kept + 5; ++i) {
        AnalyticsManager::AdData ad;
        // The revenue serves as a serial number, showing which impressions were kept.
        ad.revenue = static_cast<float>(i);
        analytics()->AddBannerAdData(ad);
    }
    // A single rewarded impression, to show that the full banner list takes no room from another
    // format.
    analytics()->AddRewardedAdData({});
    Json s = Json::parse(analytics()->GetAppJson())["session"];
    ASSERT_EQ(s["ads_banner"].size(), kept);
    // The values run from 0 to kept + 4. Dropping the five oldest leaves 5 as the first and kept +
    // 4 as the last.
    EXPECT_EQ(s["ads_banner"][0]["revenue"].get<double>(), 5.0);
    EXPECT_EQ(s["ads_banner"][kept - 1]["revenue"].get<double>(), static_cast<double>(kept + 4));
    EXPECT_EQ(s["ads_rewarded"].size(), 1u);
    // Five impressions went over the limit, but the warning is written once.
    EXPECT_EQ(log().Count("More than " + std::to_string(kept) + " banner impressions in this session"), 1);
}

TEST_F(SessionRecord, TheAttributionRecordIsCarriedWhateverTheProviderSwitch) {
    config["MmpTenjin"] = false;
    Boot();
    Json s = Json::parse(analytics()->GetAppJson())["session"];
    EXPECT_EQ(s["mmp"], "");
    // A default-constructed record is what the session must carry while no answer has come: not
    // initialised and with null members.
    Json unset = AnalyticsManager::TenjinData{}.ToJson();
    EXPECT_EQ(s["tenjin"], unset);
    EXPECT_EQ(unset["is_init"], false);
    EXPECT_TRUE(unset["campaign_id"].is_null());
    // An answer that comes mid-session shows in that session.
    tenjin()->DeferredDeeplinkCallback({{"campaign_id", "c-7"}});
    s = Json::parse(analytics()->GetAppJson())["session"];
    EXPECT_EQ(s["tenjin"]["campaign_id"], "c-7");
    EXPECT_EQ(s["tenjin"]["is_init"], true);
}

TEST_F(SessionRecord, ACountBeforeTheFirstFrameOpensTheSessionThatTheFirstFrameKeeps) {
    Boot(false);
    // No frame has run yet, so this count has to open the session itself. The step after it must
    // keep that session, or the event would be lost.
    analytics()->AddEvent("early", 2);
    Step();
    Json doc = Json::parse(analytics()->GetAppJson());
    EXPECT_EQ(doc["session"]["events"]["early"], 2);
    EXPECT_EQ(doc["sdk_version"], "2.16.0");
    EXPECT_EQ(doc["device_platform"], 2);
}

TEST_F(SessionRecord, WithoutABackendAddressNothingIsPostedAndOneLineSaysSo) {
    Boot();
    // Three pauses each try to post a session, but the missing address is reported once and
    // nothing is queued.
    for (int i = 0; i < 3; ++i) {
        world().SetPaused(true);
        world().SetPaused(false);
        Step();
    }
    EXPECT_EQ(log().Count("[Loomkit - Request] No backend address is set"), 1);
    EXPECT_EQ(engine::NetManager::Of(world()).inFlight(), 0u);
    EXPECT_EQ(engine::NetManager::Of(world()).queued(), 0u);
}

// The post goes out and is forgotten: whatever the backend does, frames go on and every one is counted.
TEST_F(SessionRecord, AFailedPostLeavesTheFrameLoopUntouched) {
    using Answer = BackendServer::Answer;
    struct Case {
        const char* name;
        bool refused;
        Answer answer;
    };
    for (auto c : {Case{"refused", true, Answer::Ok}, Case{"500", false, Answer::Error500},
                   Case{"never answers", false, Answer::Never}}) {
        Relaunch();
        // One server per row, so the posts counted below are this row's alone.
        BackendServer backend;
        backend.SetAnswer(c.answer);
        config["UrlProd"] =
            c.refused ? "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/v" : backend.Base();
        // The silent server would otherwise hold up Quit for the full default wait.
        engine::NetManager::Of(world()).SetQuitWait(0.1);
        Boot();
        Step(20);
        world().SetPaused(true);
        world().SetPaused(false);
        Step();  // the resume frame, which counts in no sum
        if (!c.refused) {
            ASSERT_TRUE(StepUntil([&] { return backend.count() >= 1; })) << c.name;
        }
        int frames = analytics()->fpsNoAdsNb();
        for (int i = 0; i < 120; ++i) {
            Step();
            // Gives the transfer real time, so that the refusal or the error arrives while the
            // counted frames are running.
            engine::NetManager::Of(world()).WaitForActivity(1);
        }
        // All 120 frames are counted: a failing or silent backend neither skips nor holds a frame.
        EXPECT_EQ(analytics()->fpsNoAdsNb(), frames + 120) << c.name;
        // Zero also in the row that never answers, so a session post does not stay behind as a
        // pending request.
        EXPECT_EQ(requests()->pendingRequests(), 0u) << c.name;
        EXPECT_FALSE(log().Contains("exception")) << log().Dump();
        if (!c.refused) {
            // Still one post after all those frames: a failed one is not sent again.
            EXPECT_EQ(backend.count(), 1u) << c.name;
        }
        // Quit while this row's server still exists, since quitting posts the session that is open
        // by then.
        world().Quit();
    }
}

}  // namespace
}  // namespace analytics_test
