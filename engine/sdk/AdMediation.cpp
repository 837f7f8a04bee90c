/*
 * Plays the part of an ad SDK from a script, answering calls with recorded events and emitted
 * callbacks. A load waits a scripted number of frames, then FinishLoad or FinishBannerLoad reads
 * the outcome from the format's script and emits Loaded or LoadFailed. Full-screen ads use
 * per-unit states and the single showing_ slot, while banners have their own list of views. Tick
 * drives what depends on time: rewards, the full-screen timeout and banner refreshes. Initialize
 * must have finished before a load can succeed.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>

namespace engine::sdk {
namespace {

// Slack for rounding when times are compared with a deadline: 4.9999999999 seconds counts as 5, so
// the work is not put off to the next tick.
constexpr double kTimeEpsilon = 1e-9;

const char* Prefix(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
    }
    return "?";
}

// Joins the two parts of a callback name, so Rewarded with "Loaded" gives "RewardedLoaded". The
// spelling has to agree with the list CallbackNames builds.
std::string Name(AdFormat format, const char* what) {
    return std::string(Prefix(format)) + what;
}

// The list handed to the StandIn base: 3 fixed names, 3 formats times 4, and 2 full-screen formats
// times 3, which makes 21. Banners get no display or hidden names.
std::vector<std::string> CallbackNames() {
    std::vector<std::string> names{"Initialized", "ConsentFlowCompleted", "RewardedReceivedReward"};
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        for (const char* what : {"Loaded", "LoadFailed", "Clicked", "RevenuePaid"})
            names.push_back(Name(f, what));
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
        for (const char* what : {"DisplayFailed", "Displayed", "Hidden"})
            names.push_back(Name(f, what));
    return names;
}

const char* PositionName(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return "top_left";
        case BannerPosition::TopCenter:
            return "top_center";
        case BannerPosition::TopRight:
            return "top_right";
        case BannerPosition::CenterLeft:
            return "center_left";
        case BannerPosition::Centered:
            return "centered";
        case BannerPosition::CenterRight:
            return "center_right";
        case BannerPosition::BottomLeft:
            return "bottom_left";
        case BannerPosition::BottomCenter:
            return "bottom_center";
        case BannerPosition::BottomRight:
            return "bottom_right";
    }
    return "?";
}

// ordered_json keeps keys in the order written here, so records of ads are laid out alike.
nlohmann::ordered_json InfoJson(const AdInfo& info) {
    return {{"adUnitId", info.adUnitId},       {"format", info.format},
            {"networkName", info.networkName}, {"networkPlacement", info.networkPlacement},
            {"placement", info.placement},     {"creativeId", info.creativeId},
            {"revenue", info.revenue}};
}

nlohmann::ordered_json ErrorJson(const AdError& e) {
    return {{"code", static_cast<int>(e.code)}, {"message", e.message}};
}

nlohmann::ordered_json UnitJson(const std::string& adUnitId) {
    return {{"adUnitId", adUnitId}};
}

}  // namespace

// This upper-case spelling goes into AdInfo::format and warnings; callback names take theirs from
// Prefix.
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTERSTITIAL";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "?";
}

AdMediation::AdMediation() : StandIn("AdMediation", CallbackNames()) {
    // Runs in the body, by which time script_ has been constructed; the StandIn base is built
    // before it.
    Bind(script_);
}

AdMediation& AdMediation::Get() {
    return World::Current().GetService<AdMediation>();
}

// ---- start-up ----

void AdMediation::SetUserId(const std::string& userId) {
    RecordCall("SetUserId", {{"userId", userId}});
    userId_ = userId;
}

void AdMediation::SetVerboseLogging(bool enabled) {
    // The new verbosity is set before the call is recorded, whereas SetUserId and
    // SetExtraParameter record first.
    verbose_ = enabled;
    SetVerbose(enabled);
    RecordCall("SetVerboseLogging", {{"enabled", enabled}});
}

void AdMediation::SetExtraParameter(const std::string& key, const std::string& value) {
    RecordCall("SetExtraParameter", {{"key", key}, {"value", value}});
    extraParameters_[key] = value;
}

std::string AdMediation::extraParameter(const std::string& key) const {
    auto it = extraParameters_.find(key);
    return it == extraParameters_.end() ? std::string() : it->second;
}

void AdMediation::Initialize() {
    RecordCall("Initialize", {{"userId", userId_}});
    // A repeat during start-up is recorded and otherwise dropped, since the pending start will
    // emit Initialized. A repeat after start-up emits it again at once, without the delay or a
    // second "Ready" event.
    if (initializing_) return;
    // Shared by the first start and later repeats. The configuration is copied when this runs, so
    // the JSON and the handlers get the same values even if the script changes afterwards.
    auto ready = [this] {
        SdkConfiguration config = script_.configuration;
        nlohmann::ordered_json data{{"countryCode", config.countryCode},
                                    {"consentGeography", static_cast<int>(config.consentGeography)}};
        Emit("Initialized", data, [this, config] { onInitialized.Invoke(config); });
    };
    if (initialized_) {
        ready();
        return;
    }
    initializing_ = true;
    After(script_.initDelayFrames, [this, ready] {
        // Both flags change before Initialized is emitted, so a handler that loads an ad straight
        // away passes the initialized_ check in Load.
        initializing_ = false;
        initialized_ = true;
        RecordEvent("Ready");
        ready();
    });
}

SdkConfiguration AdMediation::GetConfiguration() {
    // Read live so a test can move the player to another region after start-up.
    SdkConfiguration c = initialized_ ? script_.configuration : SdkConfiguration{};
    RecordCall("GetConfiguration",
               {{"countryCode", c.countryCode}, {"consentGeography", static_cast<int>(c.consentGeography)}});
    return c;
}

void AdMediation::ShowMediationDebugger() {
    RecordCall("ShowMediationDebugger");
    debuggerOpen_ = true;
}

void AdMediation::CloseMediationDebugger() {
    RecordCall("CloseMediationDebugger");
    debuggerOpen_ = false;
}

// ---- full-screen formats ----

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    // The public methods of the two full-screen formats record the call and share Load, IsReady
    // and Show, so a change to those affects both.
    RecordCall("LoadInterstitial", UnitJson(adUnitId));
    Load(AdFormat::Interstitial, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
    // Worked out before recording because the answer is part of the record.
    bool ready = IsReady(AdFormat::Interstitial, adUnitId);
    RecordCall("IsInterstitialReady", {{"adUnitId", adUnitId}, {"ready", ready}});
    return ready;
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    RecordCall("ShowInterstitial", {{"adUnitId", adUnitId}, {"placement", placement}});
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    RecordCall("LoadRewardedAd", UnitJson(adUnitId));
    Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
    bool ready = IsReady(AdFormat::Rewarded, adUnitId);
    RecordCall("IsRewardedAdReady", {{"adUnitId", adUnitId}, {"ready", ready}});
    return ready;
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    RecordCall("ShowRewardedAd", {{"adUnitId", adUnitId}, {"placement", placement}});
    Show(AdFormat::Rewarded, adUnitId, placement);
}

// Finds the state for a format and id, or creates it. The pair is the key, so one id used for both
// full-screen formats has two independent states.
AdMediation::UnitState& AdMediation::Unit(AdFormat format, const std::string& adUnitId) {
    for (UnitState& u : units_)
        if (u.format == format && u.adUnitId == adUnitId) return u;
    UnitState u;
    u.format = format;
    u.adUnitId = adUnitId;
    units_.push_back(std::move(u));
    return units_.back();
}

// The lookup that creates nothing, so asking whether an unknown unit is ready leaves units_ as it
// was.
const AdMediation::UnitState* AdMediation::FindUnit(AdFormat format, const std::string& adUnitId) const {
    for (const UnitState& u : units_)
        if (u.format == format && u.adUnitId == adUnitId) return &u;
    return nullptr;
}

AdMediation::FormatScript& AdMediation::FormatOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return script_.interstitial;
        case AdFormat::Rewarded:
            return script_.rewarded;
        case AdFormat::Banner:
            break;
    }
    // Banner breaks out of the switch to reach this return, which also ends the function for a
    // value outside the enum.
    return script_.banner;
}

FullscreenAdEvents& AdMediation::EventsOf(AdFormat format) {
    // Anything but Rewarded gets the interstitial events, so banners must be handled before this
    // is called, as EmitAd and EmitLoadFailed do.
    return format == AdFormat::Rewarded ? static_cast<FullscreenAdEvents&>(rewarded) : interstitial;
}

AdInfo AdMediation::NewAdInfo(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    FormatScript& fs = FormatOf(format);
    AdInfo info;
    info.adUnitId = adUnitId;
    info.format = AdFormatName(format);
    info.networkName = fs.networkName;
    info.networkPlacement = fs.networkPlacement;
    info.placement = placement;
    info.creativeId = "creative-" + std::to_string(++creatives_);
    // Queued revenues are used up first, then the fixed one applies. With 0.02 and 0.05 queued and
    // a revenue of 0.01, three ads earn 0.02, 0.05 and 0.01.
    if (!fs.nextRevenues.empty()) {
        info.revenue = fs.nextRevenues.front();
        fs.nextRevenues.pop_front();
    } else {
        info.revenue = fs.revenue;
    }
    return info;
}

void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
    // Tested before initialized_, so an empty id reports InvalidAdUnit even before start-up.
    // Neither of these two failures creates a unit state.
    if (adUnitId.empty()) {
        Warn(std::string("Load of a ") + AdFormatName(format) + " ad with an empty ad unit id");
        EmitLoadFailed(format, adUnitId, {AdErrorCode::InvalidAdUnit, "Empty ad unit id"});
        return;
    }
    if (!initialized_) {
        EmitLoadFailed(format, adUnitId, {AdErrorCode::NotInitialized, "The SDK is not initialised"});
        return;
    }
    UnitState& u = Unit(format, adUnitId);
    if (u.loading) return;  // one request per unit at a time
    // An ad still waiting to be shown is announced again with the same info; no new creative id or
    // queued revenue is spent.
    if (u.loaded) {
        EmitAd(format, "Loaded", u.info);
        return;
    }
    u.loading = true;
    // The id is captured by value because the caller's string may be gone by then; FinishLoad
    // looks the unit up afresh.
    After(script_.loadDelayFrames, [this, format, adUnitId] { FinishLoad(format, adUnitId); });
}

void AdMediation::FinishLoad(AdFormat format, const std::string& adUnitId) {
    UnitState& u = Unit(format, adUnitId);
    // Cleared before any outcome is emitted, so a LoadFailed handler can ask for the same unit
    // again instead of being dropped as already loading.
    u.loading = false;
    FormatScript& fs = FormatOf(format);
    // Scripted failures are counted down before fill is looked at. With loadFailures at 2 and fill
    // off, the results are two network errors, then no fill.
    if (fs.loadFailures > 0) {
        --fs.loadFailures;
        EmitLoadFailed(format, adUnitId, {AdErrorCode::NetworkError, "Network error"});
        return;
    }
    if (!fs.fill) {
        EmitLoadFailed(format, adUnitId, {AdErrorCode::NoFill, "No fill"});
        return;
    }
    u.loaded = true;
    // The placement is not known yet; Show puts it into its own copy.
    u.info = NewAdInfo(format, adUnitId, "");
    RecordEvent("AdFilled", InfoJson(u.info));
    EmitAd(format, "Loaded", u.info);
}

bool AdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
    const UnitState* u = FindUnit(format, adUnitId);
    return u && u->loaded;
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    // An unknown id gets a state here, which is not loaded and so ends in NotReady. An empty id
    // gets none.
    UnitState* u = adUnitId.empty() ? nullptr : &Unit(format, adUnitId);
    // The info for refusals, where no ad is involved: just the id, format and placement are filled
    // in.
    AdInfo bare;
    bare.adUnitId = adUnitId;
    bare.format = AdFormatName(format);
    bare.placement = placement;
    // Comes before the ad is used up, so a refusal while another ad is showing leaves this unit's
    // loaded ad for later.
    if (showing_) {
        EmitDisplayFailed(format, bare, {AdErrorCode::AlreadyShowing, "Another full-screen ad is showing"});
        return;
    }
    if (!u || !u->loaded) {
        EmitDisplayFailed(format, bare, {AdErrorCode::NotReady, "No ad is ready"});
        return;
    }
    AdInfo info = u->info;
    info.placement = placement;
    u->loaded = false;  // a shown ad is used up, whatever happens next
    FormatScript& fs = FormatOf(format);
    // The ad is already spent here, so after a scripted display failure the unit has to be loaded
    // again.
    if (fs.displayFailures > 0) {
        --fs.displayFailures;
        EmitDisplayFailed(format, info, {AdErrorCode::DisplayFailed, "The ad failed to display"});
        return;
    }
    // Set before the events go out, so a handler that tries to show another ad gets
    // AlreadyShowing. The time stored here is the base for the reward and the timeout.
    showing_ = FullscreenAd{format, adUnitId, info, unscaledTime(), false};
    RecordEvent("FullscreenAdShown", InfoJson(info));
    EmitAd(format, "Displayed", info);
    Impression(format, info);
}

// Sends one ad event in two forms: JSON under the joined name, and a lambda that invokes the typed
// event. A word without a branch for its format, such as "Hidden" for a banner, would invoke no
// typed event.
void AdMediation::EmitAd(AdFormat format, const char* what, const AdInfo& info) {
    std::string name = Name(format, what);
    // The lambda keeps its own string, and comparing a std::string tests the text where two char
    // pointers would compare addresses.
    std::string w = what;
    Emit(name, InfoJson(info), [this, format, w, info] {
        if (format == AdFormat::Banner) {
            if (w == "Loaded") banner.onLoaded.Invoke(info.adUnitId, info);
            if (w == "Clicked") banner.onClicked.Invoke(info.adUnitId, info);
            if (w == "RevenuePaid") banner.onRevenuePaid.Invoke(info.adUnitId, info);
            return;
        }
        FullscreenAdEvents& ev = EventsOf(format);
        if (w == "Loaded") ev.onLoaded.Invoke(info.adUnitId, info);
        if (w == "Displayed") ev.onDisplayed.Invoke(info.adUnitId, info);
        if (w == "Clicked") ev.onClicked.Invoke(info.adUnitId, info);
        if (w == "Hidden") ev.onHidden.Invoke(info.adUnitId, info);
        if (w == "RevenuePaid") ev.onRevenuePaid.Invoke(info.adUnitId, info);
    });
}

void AdMediation::EmitLoadFailed(AdFormat format, const std::string& adUnitId, AdError error) {
    nlohmann::ordered_json data{{"adUnitId", adUnitId}, {"error", ErrorJson(error)}};
    Emit(Name(format, "LoadFailed"), data, [this, format, adUnitId, error] {
        if (format == AdFormat::Banner)
            banner.onLoadFailed.Invoke(adUnitId, error);
        else
            EventsOf(format).onLoadFailed.Invoke(adUnitId, error);
    });
}

void AdMediation::EmitDisplayFailed(AdFormat format, const AdInfo& info, AdError error) {
    nlohmann::ordered_json data{
        {"adUnitId", info.adUnitId}, {"error", ErrorJson(error)}, {"info", InfoJson(info)}};
    Emit(Name(format, "DisplayFailed"), data, [this, format, info, error] {
        EventsOf(format).onDisplayFailed.Invoke(info.adUnitId, error, info);
    });
}

// Counts one view of an ad. The feed is invoked directly, not through Emit, and before RevenuePaid
// is emitted. Show calls this once per displayed ad; for banners, impressionCounted prevents a
// second count.
void AdMediation::Impression(AdFormat format, const AdInfo& info) {
    RecordEvent("Impression", InfoJson(info));
    impressionFeed.Invoke(info);
    EmitAd(format, "RevenuePaid", info);
}

double AdMediation::fullscreenSecondsLeft() const {
    if (!showing_) return 0;
    // With 30 scripted seconds and 12 elapsed this gives 18. The floor of 0 covers the time
    // between the deadline and the Tick that closes the ad.
    return std::max(0.0, script_.fullscreenSeconds - (unscaledTime() - showing_->shownAt));
}

bool AdMediation::CloseFullscreenAd() {
    RecordCall("CloseFullscreenAd");
    // The call is recorded even when no ad is up; the return value tells the two cases apart.
    if (!showing_) return false;
    CloseShowing("closed");
    return true;
}

bool AdMediation::ClickFullscreenAd() {
    RecordCall("ClickFullscreenAd");
    if (!showing_) return false;
    EmitAd(showing_->format, "Clicked", showing_->info);
    return true;
}

// Needs showing_ to be set. MaybeEarnReward decides whether the reward is due.
void AdMediation::EarnReward() {
    // Marked before the callback goes out, so a handler that leads back to the reward check cannot
    // earn it twice. Reward and info are copied for the lambda, which then does not depend on
    // showing_.
    showing_->rewardEarned = true;
    Reward reward = script_.reward;
    AdInfo info = showing_->info;
    nlohmann::ordered_json data{{"adUnitId", info.adUnitId},
                                {"reward", {{"label", reward.label}, {"amount", reward.amount}}}};
    Emit("RewardedReceivedReward", data,
         [this, reward, info] { rewarded.onReceivedReward.Invoke(info.adUnitId, reward, info); });
}

// Needs showing_ to be set. Grants at most one reward per showing, for rewarded ads and with
// grantReward on: an ad shown at 10 with a 5 second wait earns it at the first check from 15 on.
void AdMediation::MaybeEarnReward() {
    double elapsed = unscaledTime() - showing_->shownAt;
    if (showing_->format == AdFormat::Rewarded && !showing_->rewardEarned && script_.grantReward &&
        elapsed + kTimeEpsilon >= script_.rewardAfterSeconds)
        EarnReward();
}

void AdMediation::CloseShowing(const char* reason) {
    // A reward already due is granted before the ad goes, so it is told before hidden.
    MaybeEarnReward();
    // Moved out and cleared before Hidden is emitted, so a handler can show the next ad at once
    // without getting AlreadyShowing.
    FullscreenAd ad = std::move(*showing_);
    showing_.reset();
    RecordEvent("FullscreenAdClosed", {{"adUnitId", ad.adUnitId}, {"reason", reason}});
    EmitAd(ad.format, "Hidden", ad.info);
}

void AdMediation::Tick() {
    if (showing_) {
        MaybeEarnReward();
        double elapsed = unscaledTime() - showing_->shownAt;
        if (elapsed + kTimeEpsilon >= script_.fullscreenSeconds) CloseShowing("timeout");
    }
    // An interval of zero or less turns refreshing off.
    if (script_.bannerRefreshSeconds > 0) {
        double now = bannerTime();
        // A hidden banner is passed over but keeps its due time, so if that has passed, the first
        // tick after it is shown again starts the load.
        for (BannerView& v : banners_)
            if (v.visible && !v.loading && v.nextLoadAt >= 0 && now + kTimeEpsilon >= v.nextLoadAt)
                StartBannerLoad(v);
    }
}

// ---- banner ----

double AdMediation::bannerTime() const {
    // The scripted clock serves banner refreshes alone; full-screen timing stays on unscaledTime.
    return script_.bannerClock ? script_.bannerClock() : unscaledTime();
}

AdMediation::BannerView* AdMediation::FindBanner(const std::string& adUnitId) {
    for (BannerView& v : banners_)
        if (v.adUnitId == adUnitId) return &v;
    return nullptr;
}

const AdMediation::BannerView* AdMediation::bannerView(const std::string& adUnitId) const {
    for (const BannerView& v : banners_)
        if (v.adUnitId == adUnitId) return &v;
    return nullptr;
}

bool AdMediation::isShowingBanner() const {
    // A banner waiting for its first ad does not count, but one that is refreshing does, because
    // loaded stays set during the new load.
    return std::any_of(banners_.begin(), banners_.end(),
                       [](const BannerView& v) { return v.visible && v.loaded; });
}

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position, bool adaptive) {
    RecordCall("CreateBanner",
               {{"adUnitId", adUnitId}, {"position", PositionName(position)}, {"adaptive", adaptive}});
    if (adUnitId.empty()) {
        Warn("CreateBanner with an empty ad unit id");
        EmitLoadFailed(AdFormat::Banner, adUnitId, {AdErrorCode::InvalidAdUnit, "Empty ad unit id"});
        return;
    }
    if (!initialized_) {
        EmitLoadFailed(AdFormat::Banner, adUnitId,
                       {AdErrorCode::NotInitialized, "The SDK is not initialised"});
        return;
    }
    // A second create for the same id updates position and adaptive and starts no load. The view
    // keeps its ad, placement and visibility, and ids stay unique in banners_, which FindBanner
    // relies on.
    if (BannerView* v = FindBanner(adUnitId)) {
        Warn("CreateBanner for ad unit '" + adUnitId + "' which already has a banner; it moves");
        v->position = position;
        v->adaptive = adaptive;
        return;
    }
    BannerView v;
    v.adUnitId = adUnitId;
    v.position = position;
    v.adaptive = adaptive;
    banners_.push_back(v);
    // Given the stored view, not the local v, whose loading flag would be lost with it.
    StartBannerLoad(banners_.back());
}

// Takes effect with the next finished load, which copies the placement into the ad's info; the ad
// already loaded keeps the one it had.
void AdMediation::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    RecordCall("SetBannerPlacement", {{"adUnitId", adUnitId}, {"placement", placement}});
    if (BannerView* v = FindBanner(adUnitId))
        v->placement = placement;
    else
        Warn("SetBannerPlacement: no banner for ad unit '" + adUnitId + "'");
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    RecordCall("ShowBanner", UnitJson(adUnitId));
    BannerView* v = FindBanner(adUnitId);
    if (!v) {
        Warn("ShowBanner: no banner for ad unit '" + adUnitId + "'");
        return;
    }
    v->visible = true;
    // An ad that loaded while hidden has its impression counted now, and hiding and showing it
    // again adds none. With no ad loaded yet, FinishBannerLoad does the counting.
    if (v->loaded && !v->impressionCounted) {
        v->impressionCounted = true;
        Impression(AdFormat::Banner, v->info);
    }
}

// The view and its ad stay, and a load under way still finishes; Tick starts no refresh until the
// banner is shown again.
void AdMediation::HideBanner(const std::string& adUnitId) {
    RecordCall("HideBanner", UnitJson(adUnitId));
    if (BannerView* v = FindBanner(adUnitId))
        v->visible = false;
    else
        Warn("HideBanner: no banner for ad unit '" + adUnitId + "'");
}

void AdMediation::DestroyBanner(const std::string& adUnitId) {
    RecordCall("DestroyBanner", UnitJson(adUnitId));
    // An unknown id is passed over without a warning, unlike in ShowBanner and HideBanner. A load
    // still pending finds no view and ends quietly.
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [&](const BannerView& v) { return v.adUnitId == adUnitId; }),
                   banners_.end());
}

bool AdMediation::ClickBanner(const std::string& adUnitId) {
    RecordCall("ClickBanner", UnitJson(adUnitId));
    BannerView* v = FindBanner(adUnitId);
    if (!v || !v->visible || !v->loaded) return false;
    EmitAd(AdFormat::Banner, "Clicked", v->info);
    return true;
}

void AdMediation::StartBannerLoad(BannerView& view) {
    view.loading = true;
    // A negative time means no refresh is scheduled; FinishBannerLoad sets the next one.
    view.nextLoadAt = -1;
    // The load carries the id and not the view, which may be gone from banners_ before the load
    // finishes.
    std::string id = view.adUnitId;
    After(script_.loadDelayFrames, [this, id] { FinishBannerLoad(id); });
}

void AdMediation::FinishBannerLoad(const std::string& adUnitId) {
    BannerView* v = FindBanner(adUnitId);
    if (!v) return;  // destroyed meanwhile
    v->loading = false;
    // Scheduled before the outcome is known, so a failed load is tried again after the same
    // interval. It counts from the end of the load: finished at 100 with an interval of 30, the
    // next is due at 130.
    if (script_.bannerRefreshSeconds > 0) v->nextLoadAt = bannerTime() + script_.bannerRefreshSeconds;
    FormatScript& fs = script_.banner;
    // A failed refresh keeps drawing the previous ad.
    if (fs.loadFailures > 0) {
        --fs.loadFailures;
        EmitLoadFailed(AdFormat::Banner, adUnitId, {AdErrorCode::NetworkError, "Network error"});
        return;
    }
    if (!fs.fill) {
        EmitLoadFailed(AdFormat::Banner, adUnitId, {AdErrorCode::NoFill, "No fill"});
        return;
    }
    v->loaded = true;
    v->info = NewAdInfo(AdFormat::Banner, adUnitId, v->placement);
    // A refreshed ad is a new one and earns its own impression: just below if the banner is
    // visible, otherwise in ShowBanner.
    v->impressionCounted = false;
    RecordEvent("AdFilled", InfoJson(v->info));
    EmitAd(AdFormat::Banner, "Loaded", v->info);
    if (v->visible) {
        v->impressionCounted = true;
        Impression(AdFormat::Banner, v->info);
    }
}

// ---- consent ----

void AdMediation::ShowConsentFlowForExistingUser(ConsentFlowCompletion onCompleted) {
    RecordCall("ShowConsentFlowForExistingUser");
    // Copied so the callback reports the error as it stood at the call. Not being initialised
    // replaces whatever the script holds.
    std::optional<ConsentFlowError> error = script_.consentFlowError;
    if (!initialized_)
        error = ConsentFlowError{static_cast<int>(AdErrorCode::NotInitialized), "The SDK is not initialised"};
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // Success is written as an explicit null under "error", and the completion gets an empty
    // optional.
    data["error"] = error ? nlohmann::ordered_json{{"code", error->code}, {"message", error->message}}
                          : nlohmann::ordered_json(nullptr);
    Emit("ConsentFlowCompleted", data, [onCompleted = std::move(onCompleted), error] {
        // The completion may be empty, and invoking an empty std::function would throw.
        if (onCompleted) onCompleted(error);
    });
}

}  // namespace engine::sdk
