/*
 * Checks what happens to the revenue of a paid impression: it is sent as an `ad_impression` event,
 * or carried in memory and in saved data while the sum for its key is too small. Most tests feed
 * impressions straight to the ads manager through Pay, so the amounts and their order are exact.
 * The last one lets the scripted SDK show real ads and follows their revenue to the session record
 * and the events.
 */
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/AnalyticsEvents.h"
#include "loomkit/services/AnalyticsManager.h"
#include "tests/loomkit/services/AdsFixture.h"

namespace {

using ads_test::AdsFixture;
using engine::sdk::AdInfo;
using engine::sdk::AnalyticsEvents;
using Mirafen::Loomkit::MFDataManager;

// Format, network and country joined without a separator form the key an amount is carried under:
// "BANNER", "Net" and "FR" give "BANNERNetFR".
struct Impression {
    std::string format;
    std::string network;
    std::string country;
    double revenue;
};

class AdsRevenue : public AdsFixture {
protected:
    // These are defaults that a test may change until it boots; the last test does so to let ads
    // run.
    void SetUp() override {
        AdsFixture::SetUp();
        // Only the calls of the test reach the revenue steps.
        config["AndroidInterstitial"] = "";
        config["AndroidRewarded"] = "";
        config["AndroidBanner"] = "mirafen-banner";
        config["UseBanners"] = false;
    }
    void Pay(const Impression& i) {
        // The country is not part of AdInfo. It comes from the SDK's configuration, so it has to
        // be set before each impression is reported.
        script().configuration.countryCode = i.country;
        AdInfo info;
        info.adUnitId = "unit-" + i.format;
        info.format = i.format;
        info.networkName = i.network;
        info.networkPlacement = "np";
        info.placement = "p";
        info.creativeId = "c";
        info.revenue = i.revenue;
        ads()->OnAdRevenuePaidEventFirebase(info.adUnitId, info);
    }
    // Returns the amounts in the order the events were collected. A `value` parameter that is not
    // a double makes std::get throw and fails the test.
    std::vector<double> SentValues() const {
        std::vector<double> values;
        for (const auto* e : AnalyticsEvents::Get().Collected("ad_impression"))
            for (const auto& p : e->parameters)
                if (p.name == "value") values.push_back(std::get<double>(p.value));
        return values;
    }
    // Reads the data manager's copy, which is compared with the map the ads manager holds.
    std::map<std::string, double> Saved() const { return hub()->dataManager()->GetEmbergateRevenue(); }
};

// The threshold is 0.0001 and reaching it exactly is enough. 0.00004 is held back; 0.00007 more
// for the same key makes 0.00011, which goes out as one event and removes the key. The same
// 0.00004 from another country stays where it is.
TEST_F(AdsRevenue, RevenueBelowTheThresholdIsCarriedPerKeyUntilItsSumReachesIt) {
    struct Case {
        const char* what;
        std::vector<Impression> impressions;
        std::vector<double> sent;
        std::map<std::string, double> carried;
    };
    const Case cases[] = {
        {"one impression above the threshold", {{"BANNER", "Net", "US", 0.002}}, {0.002}, {}},
        {"two small ones of one key",
         {{"BANNER", "Net", "US", 0.00004}, {"BANNER", "Net", "US", 0.00007}},
         {0.00004 + 0.00007},
         {}},
        {"exactly the threshold", {{"BANNER", "Net", "US", 0.0001}}, {0.0001}, {}},
        {"keys differing only in country",
         {{"BANNER", "Net", "US", 0.00004},
          {"BANNER", "Net", "FR", 0.00004},
          {"BANNER", "Net", "US", 0.00007}},
         {0.00004 + 0.00007},
         {{"BANNERNetFR", 0.00004}}},
        {"a negative amount is carried",
         {{"REWARDED", "Net", "US", -0.00002}},
         {},
         {{"REWARDEDNetUS", -0.00002}}},
        {"a carried amount adds to a large one",
         {{"BANNER", "Net", "US", 0.00003}, {"BANNER", "Net", "US", 0.5}},
         {0.00003 + 0.5},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Carried amounts survive in saved data, so without the wipe the FR amount of one case
        // would still be there in the next.
        FreshInstall();
        BootReady();
        for (const Impression& i : c.impressions)
            Pay(i);
        const std::vector<double> sent = SentValues();
        // Fatal, because the loop below indexes both vectors by the length of one.
        ASSERT_EQ(sent.size(), c.sent.size());
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_DOUBLE_EQ(sent[i], c.sent[i]);
        EXPECT_EQ(ads()->tooSmallRevenues(), c.carried);
        EXPECT_EQ(Saved(), c.carried) << "saved after every impression";
    }
}

TEST_F(AdsRevenue, TheEventNamesItsParametersInOrder) {
    BootReady();
    Pay({"INTERSTITIAL", "LocalNetwork", "US", 0.002});
    const auto events = AnalyticsEvents::Get().Collected("ad_impression");
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> names;
    for (const auto& p : events[0]->parameters)
        names.push_back(p.name);
    // The order is part of the check, and the lines below read the parameters by position.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    const auto& p = events[0]->parameters;
    EXPECT_EQ(std::get<std::string>(p[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(p[1].value), "LocalNetwork");
    EXPECT_EQ(std::get<std::string>(p[2].value), "unit-INTERSTITIAL");
    EXPECT_EQ(std::get<std::string>(p[3].value), "INTERSTITIAL");
    EXPECT_DOUBLE_EQ(std::get<double>(p[4].value), 0.002);
    EXPECT_EQ(std::get<std::string>(p[5].value), "USD");
}

TEST_F(AdsRevenue, ACarriedAmountWaitsInSavedDataForTheNextLaunch) {
    BootReady();
    Pay({"BANNER", "Net", "US", 0.00004});
    EXPECT_TRUE(SentValues().empty());
    // Unlike FreshInstall, this keeps the saved data, so the new world can get the amount only
    // from there.
    Relaunch();
    BootReady();
    // Checked before the next payment, which shows that the amount was loaded at start-up.
    EXPECT_EQ(ads()->tooSmallRevenues(), (std::map<std::string, double>{{"BANNERNetUS", 0.00004}}));
    Pay({"BANNER", "Net", "US", 0.00007});
    ASSERT_EQ(SentValues().size(), 1u);
    EXPECT_DOUBLE_EQ(SentValues()[0], 0.00004 + 0.00007);
    EXPECT_TRUE(Saved().empty());
}

TEST_F(AdsRevenue, TheImpressionRecordHoldsTheImpressionsOwnRevenueInSinglePrecision) {
    BootReady();
    // Leaves 0.00004 carried for this key and sets the country that the record below reports.
    Pay({"BANNER", "Net", "DE", 0.00004});
    AdInfo info{"unit-b", "BANNER", "Net", "net-placement", "placement", "creative-7", 0.00007};
    const Mirafen::Loomkit::AnalyticsManager::AdData ad = ads()->OnAdRevenuePaidEvent(info.adUnitId, info);
    // The record holds a float, so the comparison is with 0.00007f. The sum with the carried part
    // would be 0.00011.
    EXPECT_EQ(ad.revenue, 0.00007f) << "without what is carried for its key";
    EXPECT_EQ(ad.country_code, "DE");
    EXPECT_EQ(ad.network_name, "Net");
    EXPECT_EQ(ad.network_placement, "net-placement");
    EXPECT_EQ(ad.placement, "placement");
    EXPECT_EQ(ad.ad_unit_id, "unit-b");
    EXPECT_EQ(ad.creative_id, "creative-7");
    // The record leaves the currency unset, while the event names it as USD.
    EXPECT_FALSE(ad.currency.has_value());
}

// Through the SDK: every paid impression of a shown ad reaches the session record and the analytics SDK.
TEST_F(AdsRevenue, PaidImpressionsOfEveryFormatReachTheSessionAndTheEventFeed) {
    config["AndroidInterstitial"] = "mirafen-interstitial";
    config["AndroidRewarded"] = "mirafen-rewarded";
    config["UseBanners"] = true;
    script().interstitial.revenue = 0.003;
    script().rewarded.revenue = 0.004;
    // Each banner impression is below the threshold alone; together they reach 0.00012.
    script().banner.nextRevenues = {0.00006, 0.00006};
    // About 15 seconds are stepped below, enough for one refresh at 10 but not for a second at 20.
    script().bannerRefreshSeconds = 10;
    BootReady();
    Mirafen::Loomkit::AnalyticsManager* analytics = hub()->analyticsManager();
    ASSERT_TRUE(analytics);

    // The first call of a run only arms the manager; the next one shows the ad.
    EXPECT_FALSE(ads()->ShowInterstitial(nullptr, -1, false));
    ASSERT_TRUE(ads()->ShowInterstitial(nullptr, -1, false));
    StepSeconds(4);
    bool granted = false;
    ASSERT_TRUE(ads()->ShowRewarded([&](bool r) { granted = r; }));
    StepSeconds(11);
    EXPECT_TRUE(granted);

    const auto& session = analytics->GetSession();
    ASSERT_EQ(session.ads_interstitial.size(), 1u);
    EXPECT_EQ(session.ads_interstitial[0].revenue, 0.003f);
    ASSERT_EQ(session.ads_rewarded.size(), 1u);
    EXPECT_EQ(session.ads_rewarded[0].revenue, 0.004f);
    ASSERT_EQ(session.ads_banner.size(), 2u) << "the first banner and one refresh";
    std::vector<double> sent = SentValues();
    ASSERT_EQ(sent.size(), 3u) << "the two banner impressions go out together";
    // The banner sum comes last because it is complete only at the refresh, after both full-screen
    // ads have paid.
    EXPECT_DOUBLE_EQ(sent[0], 0.003);
    EXPECT_DOUBLE_EQ(sent[1], 0.004);
    EXPECT_DOUBLE_EQ(sent[2], 0.00012);

    // A copy, since the session is const and operator[] is not; a counter that was never raised
    // then reads as 0 and fails its check.
    std::map<std::string, int> counters(session.events.begin(), session.events.end());
    EXPECT_EQ(counters["interstitial_show"], 1);
    EXPECT_EQ(counters["rewarded_show"], 1);
    EXPECT_EQ(counters["banner_show"], 2) << "every loaded banner counts as a show";
    EXPECT_EQ(hub()->dataManager()->GetRewardedsNb(), 1);
}

}  // namespace
