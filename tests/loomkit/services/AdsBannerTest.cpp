/*
 * Covers the banner with the coloured backdrop behind it, and the privacy button. The banner tests
 * compare the view held by the scripted mediation SDK with the state of the backdrop object, since
 * HideBanner has to keep the two in step. The privacy tests choose a consent region in the SDK
 * script and see whether the button starts the consent flow, opens the privacy page, or does both.
 * Configuration and script are set before BootReady, as the ads manager takes them up while
 * starting.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/platform/UrlOpener.h"
#include "tests/loomkit/services/AdsFixture.h"

namespace {

using ads_test::AdsFixture;
using engine::sdk::ConsentFlowError;
using engine::sdk::ConsentGeography;
using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;

class AdsBanner : public AdsFixture {
protected:
    // Looks the view up by the configured ad unit, so it yields null when no banner was created
    // for it.
    const engine::sdk::AdMediation::BannerView* banner() {
        return mediation().bannerView(config["AndroidBanner"].get<std::string>());
    }
    bool BackdropActive() const { return ads()->iBanner->gameObject().activeSelf(); }
    // One number can stand for the whole colour because the four channels are equal: 0 is fully
    // transparent and 1 is opaque white.
    float BackdropColour() const {
        const engine::Color& c = ads()->iBanner->color();
        EXPECT_TRUE(c.r == c.g && c.g == c.b && c.b == c.a) << "grey levels only";
        return c.a;
    }
};

TEST_F(AdsBanner, TheBannerShowsAtTheBottomCentreOverItsBackdrop) {
    BootReady();
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->position, engine::sdk::BannerPosition::BottomCenter);
    EXPECT_FALSE(banner()->adaptive);
    EXPECT_EQ(banner()->placement, "MY_BANNER_PLACEMENT");
    EXPECT_TRUE(mediation().isShowingBanner());
    EXPECT_TRUE(ads()->isEnableBanner());
    EXPECT_TRUE(BackdropActive());
    EXPECT_FALSE(ads()->iInterstitial->gameObject().activeSelf()) << "the overlay waits for a delayed show";

    ads()->HideBanner(true);
    EXPECT_FALSE(banner()->visible);
    EXPECT_FALSE(BackdropActive());
    ads()->HideBanner(false);
    EXPECT_TRUE(banner()->visible);
    EXPECT_TRUE(BackdropActive());

    // With ads switched off in saved data, showing hides both.
    ADataManager::SetInt(MFDataManager::ADSSHOW, 0);
    // HideBanner(false) is a request to show, but the saved switch wins: it hides a banner that
    // was visible a moment ago, and its backdrop too.
    ads()->HideBanner(false);
    EXPECT_FALSE(banner()->visible);
    EXPECT_FALSE(BackdropActive());
}

TEST_F(AdsBanner, TheBackdropIsClearOrWhiteByTheSettingAndItsOverride) {
    struct Case {
        bool transparent;
        Override override;
        float expected;
    };
    // NoOverride leaves the decision to the setting. The other two values replace it whichever way
    // it is set, as in the fifth case, where an opaque setting with True gives 0.
    const Case cases[] = {
        {false, Override::NoOverride, 1}, {true, Override::NoOverride, 0}, {true, Override::False, 1},
        {true, Override::True, 0},        {false, Override::True, 0},      {false, Override::False, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transparent << " " << static_cast<int>(c.override));
        FreshInstall();
        config["TransparentBannerBackground"] = c.transparent;
        BootReady();
        // The override has not been set at this point, so all six cases start from the setting;
        // the next call must recolour the backdrop at once.
        EXPECT_EQ(BackdropColour(), c.transparent ? 0.f : 1.f) << "at start the setting alone decides";
        ads()->SetBannerTransparencyOverride(c.override);
        EXPECT_EQ(ads()->bannerTransparencyOverride(), c.override);
        EXPECT_EQ(BackdropColour(), c.expected);
    }
}

TEST_F(AdsBanner, WithoutABannerTheBackdropStaysHiddenAndHidingWarns) {
    // Two ways to have no banner: banners switched on with an empty ad unit, and banners switched
    // off with the ad unit left in place.
    for (bool useBanners : {true, false}) {
        SCOPED_TRACE(useBanners);
        FreshInstall();
        config["UseBanners"] = useBanners;
        if (useBanners) config["AndroidBanner"] = "";
        BootReady();
        EXPECT_EQ(SdkCalls("CreateBanner"), 0);
        EXPECT_FALSE(ads()->isEnableBanner());
        EXPECT_FALSE(BackdropActive());
        log().Clear();
        // Asking to show is what warns here. The backdrop must stay hidden, or an empty strip
        // would cover the bottom of the screen.
        ads()->HideBanner(false);
        EXPECT_EQ(log().Count("[Loomkit][CONFIG][Ads] not init"), 1);
        EXPECT_FALSE(BackdropActive());
    }
}

// The privacy button, with the desktop's opener replaced by a script that notes what it is given.
class AdsPrivacy : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        opener = (tempDir() / "opener").string();
        // The script appends each argument on a line of its own to a file named after itself plus
        // ".args". The opened address can be read back from there and no browser starts.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        engine::UrlOpener::SetProgram(opener);
        // The address is a static member shared by every test in the process, so it is kept here
        // and put back in TearDown.
        savedUrl = AdsManager::DATA_PRIVACY_URL;
        AdsManager::DATA_PRIVACY_URL = "https://privacy.mirafen.test/policy";
    }
    void TearDown() override {
        engine::UrlOpener::Reap(true);
        AdsManager::DATA_PRIVACY_URL = savedUrl;
        AdsFixture::TearDown();
    }
    // Launched openers are reaped before the file is read, so that a page opened just now is
    // already in it. If no opener ran, the file does not exist and the result is the empty string.
    std::string Opened() {
        engine::UrlOpener::Reap(true);
        std::ifstream in(opener + ".args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string opener;
    std::string savedUrl;
};

TEST_F(AdsPrivacy, TheConsentFlowInTheGdprRegionAndThePrivacyPageElsewhere) {
    struct Case {
        const char* what;
        ConsentGeography geography;
        std::optional<ConsentFlowError> error;
        bool consentFlow;
        bool page;
    };
    // The consent flow is for the GDPR region alone; an unknown region is treated like any other
    // and gets the page. If the flow fails, the page opens as well, so the player is not left
    // without an answer.
    const Case cases[] = {
        {"outside the region", ConsentGeography::Other, std::nullopt, false, true},
        {"region unknown", ConsentGeography::Unknown, std::nullopt, false, true},
        {"GDPR region, flow completes", ConsentGeography::Gdpr, std::nullopt, true, false},
        {"GDPR region, flow fails", ConsentGeography::Gdpr, ConsentFlowError{3, "failed"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        // The script appends, so lines from the previous case would still be there. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(opener + ".args");
        script().configuration.consentGeography = c.geography;
        script().consentFlowError = c.error;
        BootReady();
        ads()->DisplayGDPR();
        // The flow reports its result through a callback, and the page for a failed flow can open
        // only after that.
        Step(10);
        EXPECT_EQ(SdkCalls("ShowConsentFlowForExistingUser"), c.consentFlow ? 1 : 0);
        EXPECT_EQ(Opened(), c.page ? "https://privacy.mirafen.test/policy\n" : "");
    }
}

TEST_F(AdsPrivacy, ABuildWithoutAPrivacyAddressSaysSo) {
    // With no address the button must log the reason and leave the opener alone.
    AdsManager::DATA_PRIVACY_URL = "";
    BootReady();
    ads()->DisplayGDPR();
    EXPECT_TRUE(log().Contains("[Loomkit - Ads] No privacy page address is set")) << log().Dump();
    EXPECT_EQ(Opened(), "");
}

}  // namespace
