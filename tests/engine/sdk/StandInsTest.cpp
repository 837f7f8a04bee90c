#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/InGameAds.h"
#include "engine/sdk/Social.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace {

using engine::sdk::AdMediation;
using engine::sdk::AnalyticsEvents;
using engine::sdk::Attribution;
using engine::sdk::InGameAds;
using engine::sdk::Social;
using sdk_tests::Kind;

// ---- in-game ads ----

class InGameAdsTest : public sdk_tests::SdkFixture {
protected:
    InGameAds& ads() { return InGameAds::Get(); }
    // All handlers write to one list, so a test can compare the order across different events as
    // well as their number. The subscriptions end with the world, so this must be called again
    // after RecreateWorld.
    void Listen() {
        ads().onSessionActivationFailed.Add([this] { heard.push_back("SessionActivationFailed"); });
        ads().onUnitActivationFailed.Add(
            [this](const InGameAds::AdUnit& u) { heard.push_back("failed " + u.name); });
        ads().onUnitActivated.Add(
            [this](const InGameAds::AdUnit& u) { heard.push_back("activated " + u.name); });
        ads().onAdDelivered.Add(
            [this](const InGameAds::AdUnit& u) { heard.push_back("delivered " + u.name); });
    }
    void Init(const std::string& key) {
        ads().Init(key, InGameAds::PlatformMode::Mobile, false, {"consent text from the caller"});
    }
    std::vector<std::string> heard;
};

TEST_F(InGameAdsTest, SessionWithAKeyActivatesUnitsAndDeliversTheirAds) {
    Listen();
    auto* cam = engine::GameObject::Create("Main Camera");
    // Registered before the session exists, this unit has to wait for it, while "poster" below
    // joins a session that is already active. Both must give the same pair of events, activation
    // before delivery.
    ads().RegisterUnit("billboard");
    Init("KEY-FROM-CONFIG");
    ads().SetMainCamera(&cam->transform());
    // Nothing may be heard before a frame has passed, even though the key and a unit are already
    // in place.
    EXPECT_TRUE(heard.empty());
    Step(10);
    EXPECT_TRUE(ads().isSessionActive());
    ads().RegisterUnit("poster");
    Step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"activated billboard", "delivered billboard",
                                               "activated poster", "delivered poster"}));
    EXPECT_EQ(ads().mainCamera(), &cam->transform());
    EXPECT_EQ(ads().apiKey(), "KEY-FROM-CONFIG");
    EXPECT_FALSE(ads().restrictUserData());
    EXPECT_EQ(ads().userData().consentString, "consent text from the caller");

    // Clears the four earlier events so that the comparison below sees the simulated failure
    // alone.
    heard.clear();
    ads().SimulateUnitFailure("poster");
    Step(ads().script().delayFrames);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed poster"}));
}

TEST_F(InGameAdsTest, EmptyKeyOrScriptedFailureFailsTheSessionAndNoUnitActivates) {
    for (bool emptyKey : {true, false}) {
        // A new world removes the unit, the script settings and the handlers of the first pass.
        // The heard list belongs to the fixture and outlives the world, so it is cleared by hand.
        RecreateWorld();
        heard.clear();
        Listen();
        // Only one cause is active in each pass: the first has an empty key and no scripted
        // failure, the second a usable key and a scripted one. Either must be enough by itself.
        ads().script().sessionFails = !emptyKey;
        ads().RegisterUnit("billboard");
        Init(emptyKey ? "" : "KEY-FROM-CONFIG");
        Step(20);
        EXPECT_FALSE(ads().isSessionActive());
        EXPECT_EQ(heard, (std::vector<std::string>{"SessionActivationFailed"})) << emptyKey;
    }
}

TEST_F(InGameAdsTest, WithoutFillUnitsFailToActivate) {
    Listen();
    ads().script().fill = false;
    ads().RegisterUnit("billboard");
    Init("KEY-FROM-CONFIG");
    Step(20);
    // The session itself starts, so there is no session failure in the list; lack of fill is
    // reported for the unit.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed billboard"}));
}

// ---- attribution ----

class AttributionTest : public sdk_tests::SdkFixture {};

TEST_F(AttributionTest, EventsGoOutOnlyWhileConnectedAndOptedIn) {
    Attribution& a = Attribution::GetInstance("ATTRIBUTIONKEYFROMCONFIG");
    a.SetCustomerUserId("device-key-1");
    // Events are not queued: this one stays unsent even though Connect follows. Of the four sends,
    // this and the opted-out one become EventNotSent entries, and the other two go out in call
    // order.
    a.SendEvent("before_connect");
    a.Connect();
    a.SendEvent("10_interstitials_watched");
    a.OptOut();
    a.SendEvent("while_opted_out");
    a.OptIn();
    a.SendEvent("20_game_launch");
    EXPECT_EQ(a.sentEvents(), (std::vector<std::string>{"10_interstitials_watched", "20_game_launch"}));
    EXPECT_EQ(record().Count("Attribution", Kind::Event, "EventNotSent"), 2);
    EXPECT_EQ(a.customerUserId(), "device-key-1");
    // Get must return the same object that GetInstance set up, since other code reaches it without
    // the key.
    EXPECT_EQ(&Attribution::Get(), &a);
}

TEST_F(AttributionTest, DeferredDeeplinkIsAnsweredFramesAfterConnecting) {
    Attribution& a = Attribution::GetInstance("ATTRIBUTIONKEYFROMCONFIG");
    a.script().deferredDeeplink = {{"ad_network", "partner"}, {"clicked_link", "TRUE"}};
    int answers = 0;
    Attribution::DeeplinkData got;
    a.GetDeferredDeeplink([&](const Attribution::DeeplinkData& d) {
        ++answers;
        got = d;
    });
    // Far longer than an answer takes once connected, which shows that the wait starts at Connect
    // and not at the request.
    Step(30);
    EXPECT_EQ(answers, 0);  // not connected yet
    a.Connect();
    int frames = StepUntil([&] { return answers > 0; });
    // Two delays add up here: the time until the link is known, then the usual callback delay.
    // StepUntil counts from 1, so the sum is the exact frame of arrival.
    EXPECT_EQ(frames, a.script().deeplinkDelayFrames + a.script().delayFrames);
    EXPECT_EQ(got, a.script().deferredDeeplink);
    // More frames after the answer make sure that the request is answered once and not repeated.
    Step(30);
    EXPECT_EQ(answers, 1);
}

TEST_F(AttributionTest, EmptyKeyCannotConnect) {
    Attribution& a = Attribution::GetInstance("");
    a.Connect();
    a.SendEvent("x");
    EXPECT_FALSE(a.connected());
    EXPECT_TRUE(a.sentEvents().empty());
    // The empty key is reported by GetInstance, but an instance is still returned, so callers can
    // go on using it; Connect and SendEvent simply have no effect.
    EXPECT_TRUE(log().Contains("[Attribution] GetInstance with an empty API key"));
}

TEST_F(AttributionTest, MediationImpressionsAreForwardedOnceSubscribedAndConnected) {
    AdMediation& ads = AdMediation::Get();
    ads.Initialize();
    Step(10);
    Attribution& a = Attribution::GetInstance("ATTRIBUTIONKEYFROMCONFIG");
    // Subscribing alone is not enough. The banner impression comes while unconnected and is
    // recorded as ImpressionNotForwarded; it is not sent later, so only the rewarded one is in the
    // forwarded list.
    a.SubscribeMediationImpressions();
    ads.CreateBanner("banner-unit", engine::sdk::BannerPosition::BottomCenter, false);
    ads.ShowBanner("banner-unit");
    Step(10);  // an impression before connecting
    a.Connect();
    ads.LoadRewardedAd("rewarded-unit");
    Step(10);
    ads.ShowRewardedAd("rewarded-unit");
    // No frame passes between the show and this check, so the impression is forwarded within
    // ShowRewardedAd. The assert also guards the index below.
    ASSERT_EQ(a.forwardedImpressions().size(), 1u);
    EXPECT_EQ(a.forwardedImpressions()[0].adUnitId, "rewarded-unit");
    EXPECT_EQ(a.forwardedImpressions()[0].format, "REWARDED");
    EXPECT_EQ(record().Count("Attribution", Kind::Event, "ImpressionNotForwarded"), 1);
}

TEST_F(AttributionTest, StartedFromTheAdSdksReadyCallbackItWorksLikeAnyOther) {
    AdMediation& ads = AdMediation::Get();
    int answers = 0;
    // The handler connects another SDK and asks for a further callback while a callback is itself
    // being delivered. That nested request must still be answered, exactly once, in the frames
    // stepped below.
    ads.onInitialized.Add([&](const engine::sdk::SdkConfiguration&) {
        Attribution& a = Attribution::GetInstance("ATTRIBUTIONKEYFROMCONFIG");
        a.Connect();
        a.GetDeferredDeeplink([&](const Attribution::DeeplinkData&) { ++answers; });
        a.SubscribeMediationImpressions();
    });
    ads.Initialize();
    Step(20);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Attribution::Get().connected());
}

// ---- analytics events ----

class AnalyticsEventsTest : public sdk_tests::SdkFixture {
protected:
    AnalyticsEvents& analytics() { return AnalyticsEvents::Get(); }
};

TEST_F(AnalyticsEventsTest, ParametersKeepTheirOrderAndTypesInTheRecord) {
    analytics().LogEvent("mf_level_finished");
    analytics().LogEvent("ad_impression", {{"ad_platform", "Mediation"},
                                           {"ad_source", "LocalNetwork"},
                                           {"ad_unit_name", "unit"},
                                           {"ad_format", "BANNER"},
                                           {"value", 0.00011},
                                           {"currency", "USD"}});
    ASSERT_EQ(analytics().events().size(), 2u);
    EXPECT_TRUE(analytics().events()[0].parameters.empty());
    // The record is read instead of events(), as the point is what ends up in the JSON: keys in
    // call order, and numbers kept as numbers and not turned into text.
    const auto* entry = record().Last("AnalyticsEvents", Kind::Call, "LogEvent");
    ASSERT_NE(entry, nullptr);
    const auto& params = entry->data.at("parameters");
    std::vector<std::string> order;
    for (auto it = params.begin(); it != params.end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    EXPECT_TRUE(params.at("value").is_number_float());
    EXPECT_DOUBLE_EQ(params.at("value").get<double>(), 0.00011);
    EXPECT_EQ(params.at("currency"), "USD");
    EXPECT_EQ(analytics().Collected("ad_impression").size(), 1u);
}

TEST_F(AnalyticsEventsTest, EventsBreakingTheNameRulesAreRejectedWithAWarning) {
    using P = AnalyticsEvents::Parameter;
    // 26 parameters with distinct, well-formed names, so that their number is the only thing wrong
    // with the event.
    std::vector<P> tooMany;
    for (int i = 0; i < 26; ++i)
        tooMany.emplace_back("p" + std::to_string(i), 1.0);
    struct Case {
        std::string name;
        std::vector<P> params;
        bool accepted;
    };
    // Limits are tested from both sides: a name of 40 characters passes and 41 fails, a text value
    // of 100 passes and 101 fails. The other rejected cases break one rule each: a leading digit,
    // a space, an empty name, a repeated parameter and a hyphen.
    const std::vector<Case> cases{
        {"mf_10_interstitials_watched", {}, true},
        {std::string(40, 'a'), {}, true},
        {std::string(41, 'a'), {}, false},
        {"10_levels", {}, false},
        {"has space", {}, false},
        {"", {}, false},
        {"ok", tooMany, false},
        {"ok", {P{"value", std::string(100, 'x')}}, true},
        {"ok", {P{"value", std::string(101, 'x')}}, false},
        {"ok", {P{"value", 1.0}, P{"value", 2.0}}, false},
        {"ok", {P{"bad-name", 1.0}}, false},
    };
    for (const Case& c : cases) {
        // Several cases share the name "ok". Without this, the warning from the one with too many
        // parameters would still be in the log when the next, accepted "ok" expects none.
        log().Clear();
        analytics().LogEvent(c.name, c.params);
        // Rejected events are kept in events() too, marked as not accepted, so back() is the event
        // of the current case.
        EXPECT_EQ(analytics().events().back().accepted, c.accepted) << c.name;
        EXPECT_EQ(analytics().events().back().collected, c.accepted) << c.name;
        EXPECT_EQ(log().Contains("[AnalyticsEvents] Event '" + c.name + "' rejected"), !c.accepted) << c.name;
    }
}

TEST_F(AnalyticsEventsTest, DependencyCheckCompletesLaterWithTheScriptedStatus) {
    analytics().script().dependencyStatus = AnalyticsEvents::DependencyStatus::Failed;
    std::vector<AnalyticsEvents::DependencyStatus> got;
    analytics().CheckAndFixDependenciesAsync([&](AnalyticsEvents::DependencyStatus s) { got.push_back(s); });
    EXPECT_TRUE(got.empty());
    int frames = StepUntil([&] { return !got.empty(); });
    // The check's own delay and the callback delay add up, as with the deferred deeplink.
    EXPECT_EQ(frames, analytics().script().checkDelayFrames + analytics().script().delayFrames);
    EXPECT_EQ(got,
              (std::vector<AnalyticsEvents::DependencyStatus>{AnalyticsEvents::DependencyStatus::Failed}));
}

TEST_F(AnalyticsEventsTest, EventsWhileCollectionIsOffAreNotCollected) {
    analytics().SetAnalyticsCollectionEnabled(false);
    analytics().LogEvent("mf_level_finished");
    analytics().SetAnalyticsCollectionEnabled(true);
    analytics().LogEvent("mf_level_finished");
    EXPECT_TRUE(analytics().collectionEnabled());
    EXPECT_EQ(analytics().events().size(), 2u);
    // Both events are kept, but switching collection on again does not collect the one logged
    // while it was off.
    EXPECT_EQ(analytics().Collected("mf_level_finished").size(), 1u);
}

// ---- social ----

class SocialTest : public sdk_tests::SdkFixture {
protected:
    Social& social() { return Social::Get(); }
};

TEST_F(SocialTest, InitCallsBackLaterThenActivationAndHideCallbacksWork) {
    int inits = 0;
    std::vector<bool> shown;
    social().Init([&] { ++inits; }, [&](bool s) { shown.push_back(s); });
    EXPECT_FALSE(social().IsInitialized());
    EXPECT_EQ(StepUntil([&] { return inits > 0; }),
              social().script().initDelayFrames + social().script().delayFrames);
    EXPECT_TRUE(social().IsInitialized());
    social().ActivateApp();
    EXPECT_EQ(social().appActivations(), 1);

    social().SimulateGameShown(false);
    social().SimulateGameShown(true);
    // The simulated changes are queued like other callbacks. Both then arrive after the same delay
    // and keep their order, hidden before shown.
    EXPECT_TRUE(shown.empty());
    Step(social().script().delayFrames);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // Already initialised: the callback comes again, still not inside the call.
    social().Init([&] { ++inits; }, [&](bool) {});
    EXPECT_EQ(inits, 1);
    // A repeated Init waits for the callback delay only; initDelayFrames applies to the first one.
    Step(social().script().delayFrames);
    EXPECT_EQ(inits, 2);
}

TEST_F(SocialTest, FailedInitStillCallsBackAndActivationIsIgnored) {
    social().script().initFails = true;
    int inits = 0;
    // The callback reports that initialisation has ended, not that it worked, so callers have to
    // ask IsInitialized. The hide callback may be null.
    social().Init([&] { ++inits; }, nullptr);
    Step(20);
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(social().IsInitialized());
    social().ActivateApp();
    EXPECT_EQ(social().appActivations(), 0);
    EXPECT_TRUE(log().Contains("[Social] ActivateApp before the SDK is initialised is ignored"));
}

}  // namespace
