/*
 * Gathers one record per play session and posts it as JSON when the app is paused or quits.
 * GetSession creates the record on first use, so levels, counters and ad impressions can arrive in
 * any order, while Update adds up load time and the frame figures with and without a full-screen
 * ad. SessionEnd writes those figures into the record, sends it with the device data around it,
 * and then drops it. A resume opens a new session under a new key. The current level is a pointer
 * into the session's list, so the two must be let go together.
 */
#include "loomkit/services/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/content/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayClock.h"
#include "engine/platform/SystemInfo.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/MmpManager.h"
#include "loomkit/services/PushNotificationManager.h"
#include "loomkit/services/RequestManager.h"
#include "loomkit/services/TenjinManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(AnalyticsManager, -15);

namespace {
// The clock lives in a function so that it is built on first use, whatever the order in which
// static objects are initialised. An empty slot means the system clock.
AnalyticsManager::UtcClock& ClockSlot() {
    static AnalyticsManager::UtcClock clock;
    return clock;
}

// A clock set through SetUtcClock would otherwise outlive the world it was set for. The bool
// exists only to run the registration during static initialisation.
const bool kReset [[maybe_unused]] = (engine::World::AddResetHook([] { ClockSlot() = nullptr; }), true);

// A text that is set but empty stays a JSON string; only an unset one becomes null.
engine::Json Text(const std::optional<std::string>& s) {
    return s ? engine::Json(*s) : engine::Json(nullptr);
}

engine::Json AdList(const engine::KeptLast<AnalyticsManager::AdData>& list) {
    engine::Json a = engine::Json::array();
    for (auto& d : list)
        a.push_back(d.ToJson());
    return a;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
}  // namespace

// ---- the record's JSON: keys in declaration order, unset texts and records as null ----

engine::Json AnalyticsManager::AdData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["revenue"] = engine::json::FromFloat(revenue);
    j["country_code"] = Text(country_code);
    j["currency"] = Text(currency);
    j["network_name"] = Text(network_name);
    j["ad_unit_id"] = Text(ad_unit_id);
    j["network_placement"] = Text(network_placement);
    j["placement"] = Text(placement);
    j["creative_id"] = Text(creative_id);
    return j;
}

engine::Json AnalyticsManager::TenjinData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["is_init"] = is_init;
    j["advertising_id"] = Text(advertising_id);
    j["ad_network"] = Text(ad_network);
    j["campaign_id"] = Text(campaign_id);
    j["campaign_name"] = Text(campaign_name);
    j["site_id"] = Text(site_id);
    j["referrer"] = Text(referrer);
    j["deferred_deeplink_url"] = Text(deferred_deeplink_url);
    j["clicked_tenjin_link"] = clicked_tenjin_link;
    j["is_first_session"] = is_first_session;
    return j;
}

engine::Json AnalyticsManager::GameData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["level"] = level;
    j["data"] = data;
    j["status"] = status;
    j["playtime"] = playtime;
    return j;
}

engine::Json AnalyticsManager::SessionData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["key"] = Text(key);
    j["is_first"] = is_first;
    j["is_consent_flow_shown"] = is_consent_flow_shown;
    j["consent_flow_status"] = consent_flow_status;
    j["nb_start"] = nb_start;
    j["nb_win"] = nb_win;
    j["nb_lose"] = nb_lose;
    j["playtime"] = playtime;
    j["time_load"] = time_load;
    j["time_no_ads"] = time_no_ads;
    j["time_ads"] = time_ads;
    j["fps"] = fps;
    j["fps_no_ads"] = fps_no_ads;
    j["fps_ads"] = fps_ads;
    j["app_tracking_status"] = Text(app_tracking_status);
    j["push_notif_status"] = Text(push_notif_status);
    // The pointer is borrowed from the Tenjin manager, so the values written are those it holds at
    // this moment, and it must still be alive.
    j["tenjin"] = tenjin ? tenjin->ToJson() : engine::Json(nullptr);
    j["bundleID"] = Text(bundleID);
    j["mmp"] = Text(mmp);
    j["mediation"] = Text(mediation);
    j["installerName"] = Text(installerName);
    j["subplatform"] = Text(subplatform);
    engine::Json e = engine::Json::object();
    // AddEvent merges repeats, so each name stands in the list once and no count overwrites
    // another here.
    for (auto& [name, count] : events)
        e[name] = count;
    j["events"] = std::move(e);
    engine::Json g = engine::Json::array();
    for (auto& game : games)
        g.push_back(game.ToJson());
    j["games"] = std::move(g);
    j["inApps"] = engine::Json(inApps);
    j["ads_interstitial"] = AdList(ads_interstitial);
    j["ads_rewarded"] = AdList(ads_rewarded);
    j["ads_banner"] = AdList(ads_banner);
    j["ads_inapp"] = AdList(ads_inapp);
    return j;
}

// This is the whole document that is posted: the device and game data outside, the session nested
// in it. With no session open, that key is null.
engine::Json AnalyticsManager::AppData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["device_key"] = Text(device_key);
    j["device_platform"] = device_platform;
    j["device_advertising_id"] = Text(device_advertising_id);
    j["device_model"] = Text(device_model);
    j["device_os_version"] = Text(device_os_version);
    j["device_memory_size"] = device_memory_size;
    j["device_processor_count"] = device_processor_count;
    j["device_processor_frequency"] = device_processor_frequency;
    j["device_processor_type"] = Text(device_processor_type);
    j["game_key"] = Text(game_key);
    j["game_version"] = Text(game_version);
    j["game_ab_testing"] = Text(game_ab_testing);
    j["sdk_version"] = Text(sdk_version);
    j["session"] = session ? session->ToJson() : engine::Json(nullptr);
    return j;
}

// ---- hooks ----

void AnalyticsManager::Awake() {
    if (auto* hub = mfManager()) {
        hub->SetAnalyticsManager(this);
        hub->SetLevelAnalytics(this);
    }
}

void AnalyticsManager::Start() {
    // An event that came before Start has already made the data and perhaps a session; both are
    // kept, and SessionStart below then does nothing.
    if (!_appData) _appData = std::make_unique<AppData>();
    auto* hub = mfManager();
    RequestManager* requests = hub ? hub->requestManager() : nullptr;
    AppData& app = *_appData;
    if (requests) {
        app.device_key = requests->GetDeviceKey();
        app.device_advertising_id = requests->GetAdvertisingId();
    }
    app.device_model = engine::SystemInfo::deviceModel();
    app.device_os_version = engine::SystemInfo::operatingSystem();
    app.device_memory_size = engine::SystemInfo::systemMemorySize();
    app.device_processor_count = engine::SystemInfo::processorCount();
    app.device_processor_frequency = engine::SystemInfo::processorFrequency();
    app.device_processor_type = engine::SystemInfo::processorType();
    app.device_platform =
        requests ? requests->GetDevicePlatform() : static_cast<int>(RequestManager::e_Platforms::Android);
    if (requests) {
        app.game_key = requests->GetGameKey();
        app.game_version = requests->GetGameVersion();
        app.game_ab_testing = requests->GetGameAbTesting();
    } else {
        app.game_version = engine::Application::version();
    }
    app.sdk_version = MFConfig::VERSION;
    SessionStart();
    // From here on OnApplicationPause is listened to; earlier calls are ignored because the device
    // data was not filled in yet.
    _onStart = true;
}

// Each step first settles how much time and how many frames to count, then books them to one of
// three places: loading, play under a full-screen ad, or play without one.
void AnalyticsManager::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    int frames = 1;
    if (engine::DisplayClock::active()) {
        // In a window the world steps on a fixed clock whatever the screen shows: the figures count the
        // frames drawn, on real time.
        const double seconds = engine::DisplayClock::seconds();
        const uint64_t shown = engine::DisplayClock::frames();
        dt = static_cast<float>(std::max(0.0, seconds - _shownSeconds));
        // The counters are unsigned, so a plain subtraction would wrap if the shown count had gone
        // back. Going from 100 to 103 frames while the clock moves from 5.00 to 5.05 books 3
        // frames and 0.05 s.
        frames = static_cast<int>(shown > _shownFrames ? shown - _shownFrames : 0);
        _shownSeconds = seconds;
        _shownFrames = shown;
    }
    bool countFrame = true;
    if (_resumeFramePending) {
        // The first frame after a resume carries the time spent in the background (or part of it, as the
        // platform reports it): only what it carries beyond that gap is play time, and the frame itself does
        // not count, whichever pair it lands in.
        _resumeFramePending = false;
        // After a gap of 30 s, a frame of 30.02 s leaves 0.02 s. If the platform reports just 0.1
        // s for it, the result is held at 0 and not negative.
        dt = std::max(0.f, dt - _resumeGap);
        _resumeGap = 0;
        countFrame = false;
    }
    // The first TIME_LOAD_NB frames count as loading and stay out of the frame rates. A resumed
    // frame still advances this count, since its frames are zeroed only further down.
    if (_timeNb < TIME_LOAD_NB) {
        _timeLoad += dt;
        _timeNb += frames;
        return;
    }
    if (!countFrame) frames = 0;
    // The ad's state is read once per step, so the whole step goes to one side even if it covers
    // several drawn frames.
    if (FullscreenAdVisible()) {
        _fpsAdsTime += dt;
        _fpsAdsNb += frames;
    } else {
        _fpsNoAdsTime += dt;
        _fpsNoAdsNb += frames;
    }
}

// Pausing closes and sends the session; resuming opens the next one and measures the time away for
// Update to take off.
void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!_onStart) return;
    if (paused) {
        SessionEnd();
        pauseTime = UtcNow();
        _pausedAt = true;
        return;
    }
    SessionStart();
    // A resume with no pause before it has no start time to measure from, so no frame is
    // corrected.
    if (!_pausedAt) return;
    _pausedAt = false;
    double gap = std::chrono::duration<double>(UtcNow() - pauseTime).count();
    // The gap is wall-clock time and comes out negative if the device's clock was set back
    // meanwhile; it then counts as no gap.
    _resumeGap = gap > 0 ? static_cast<float>(gap) : 0.f;
    _resumeFramePending = true;
}

void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    // When a pause has already ended the session, this finds none and returns, so the same record
    // is not sent twice.
    SessionEnd();
}

bool AnalyticsManager::FullscreenAdVisible() const {
    auto* hub = mfManager();
    AdsManager* ads = hub ? hub->adsManager() : nullptr;
    return ads && ads->IsInterstitialOrRewardedVisible();
}

// ---- sessions ----

AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
    // Any counter or level call reaches this, so one that comes after SessionEnd opens a new
    // session, and the next SessionStart keeps it. The reference returned is good only until
    // SessionEnd drops the record.
    if (!_appData) _appData = std::make_unique<AppData>();
    if (!_appData->session) {
        auto session = std::make_unique<SessionData>();
        // GetPlaytime later measures the session's length from this mark.
        _sessionPlaytime = engine::Time::time();
        session->key = CreateGUIDV4();
        session->bundleID = engine::Application::identifier();
        session->mmp = GetMMP();
        session->mediation = "APPLOVIN";
        session->installerName = engine::Application::installerName();
        session->subplatform = "Google";
        _appData->session = std::move(session);
    }
    // Looked up again on every call, as the provider can appear or go after the session was
    // created.
    _appData->session->tenjin = CurrentTenjinData();
    return *_appData->session;
}

const AnalyticsManager::TenjinData* AnalyticsManager::CurrentTenjinData() const {
    auto* hub = mfManager();
    MmpManager* mmp = hub ? hub->mmpManager() : nullptr;
    TenjinManager* tenjin = mmp ? mmp->tenjinManager.get() : nullptr;
    return tenjin ? &tenjin->tenjinData : nullptr;
}

void AnalyticsManager::SessionStart() {
    if (HasSession()) return;
    GetSession();
    DebugSession();
}

// The order matters: figures first, then the post, then the reset, because GetAppJson reads the
// session that is still in place.
void AnalyticsManager::SessionEnd() {
    if (!HasSession()) return;
    auto* hub = mfManager();
    RequestManager* requests = hub ? hub->requestManager() : nullptr;
    SessionData& s = *_appData->session;
    if (requests) _appData->device_advertising_id = requests->GetAdvertisingId();
    s.is_first = hub && hub->IsFirstTimeAppLaunched();
    s.is_consent_flow_shown = false;
    s.consent_flow_status = 0;
    s.playtime = GetPlaytime(_sessionPlaytime);
    s.time_load = RoundHalfEven(_timeLoad);
    s.time_ads = RoundHalfEven(_fpsAdsTime);
    s.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
    // Rate has already rounded to a whole number, so the cast cuts nothing off.
    s.fps = static_cast<int>(GetFps());
    s.fps_ads = static_cast<int>(GetFpsAds());
    s.fps_no_ads = static_cast<int>(GetFpsNoAds());
    AdsManager* ads = hub ? hub->adsManager() : nullptr;
    PushNotificationManager* push = hub ? hub->pushNotificationManager() : nullptr;
    s.app_tracking_status = ads ? std::string(ads->GetAppTrackingStatus()) : std::string();
    s.push_notif_status = push ? push->GetStatus() : std::string();
    // Only the last level can still be running, because OnGameStarted closes the one before it. A
    // playtime of 0 marks it as not yet timed.
    if (!s.games.empty() && s.games.back().playtime == 0)
        s.games.back().playtime = GetPlaytime(_gamePlaytime);
    // The provider may have gone since the session last looked it up.
    s.tenjin = CurrentTenjinData();
    if (requests) requests->SendPost(GetUrlEmpty("session"), GetAppJson(), nullptr);
    DebugSession();
    _appData->session.reset();
    // It pointed into the session just freed. A finish reported for that level afterwards finds
    // null and is ignored by OnGameFinished.
    _gameD = nullptr;
}

std::string AnalyticsManager::GetAppJson() const {
    if (!_appData) return "null";
    return engine::json::Dump(_appData->ToJson());
}

std::string AnalyticsManager::GetSessionJson() const {
    if (!HasSession()) return "null";
    return engine::json::Dump(_appData->session->ToJson(), 4);
}

void AnalyticsManager::DebugSession() const {
    if constexpr (SHOW_DEBUG) engine::Log::Info("DebugSession " + GetSessionJson());
}

// ---- levels ----

void AnalyticsManager::OnGameStarted(int level) {
    SessionData& s = GetSession();
    // A level left without a finish gets its time here, before the start mark is overwritten for
    // the new one.
    if (_gameD) _gameD->playtime = GetPlaytime(_gamePlaytime);
    GameData game;
    game.level = level;
    _gamePlaytime = engine::Time::time();
    s.games.push_back(std::move(game));
    // Taken after the push, since it must point at the stored element and not at the local one
    // that was moved from.
    _gameD = &s.games.back();
    ++s.nb_start;
    DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
    if (!_gameD) return;
    SessionData& s = GetSession();
    _gameD->data = data;
    _gameD->playtime = GetPlaytime(_gamePlaytime);
    // nb_start holds the levels started and not finished: three starts, one win and one loss leave
    // 1, with nb_win and nb_lose at 1 each.
    --s.nb_start;
    if (win) {
        _gameD->status = "WIN";
        ++s.nb_win;
    } else {
        _gameD->status = "LOSE";
        ++s.nb_lose;
    }
    _gameD = nullptr;
    DebugSession();
}

// ---- counters ----

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
    // A name seen before adds to its count, which stops at the limit of int instead of
    // overflowing; a new name goes to the end of the list.
    SessionData& s = GetSession();
    auto it = std::find_if(s.events.begin(), s.events.end(), [&](auto& e) { return e.first == key; });
    if (it != s.events.end())
        it->second = engine::Mathf::SaturatingAdd(it->second, amount);
    else
        s.events.emplace_back(key, amount);
    DebugSession();
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
    // An ID of 0 to 63 becomes a name such as custom_event_63; -1 or 64 is logged and dropped
    // without touching the session.
    if (key < 0 || key > 63) {
        engine::Log::Error(
            "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have "
            "it "
            "between 0 and 63 included");
        return;
    }
    AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::InterstitialShow() {
    AddEvent("interstitial_show", 1);
}
void AnalyticsManager::InterstitialClick() {
    AddEvent("interstitial_click", 1);
}
void AnalyticsManager::RewardedShow() {
    AddEvent("rewarded_show", 1);
}
void AnalyticsManager::RewardedClick() {
    AddEvent("rewarded_click", 1);
}
void AnalyticsManager::BannerShow() {
    AddEvent("banner_show", 1);
}
void AnalyticsManager::BannerClick() {
    AddEvent("banner_click", 1);
}
void AnalyticsManager::InappAdShow() {
    AddEvent("inapp_show", 1);
}
void AnalyticsManager::InappAdClick() {
    AddEvent("inapp_click", 1);
}

void AnalyticsManager::AddAdData(engine::KeptLast<AdData>& list, const AdData& data, const char* format) {
    list.push_back(data);
    // Tested after the push and for exactly 1, so the warning comes with the first impression lost
    // and is not repeated for each later one.
    if (list.dropped() == 1)
        engine::Log::Warning(std::string("[Analytics Manager] More than ") + std::to_string(list.capacity()) +
                             " " + format + " impressions in this session: it keeps the latest");
    DebugSession();
}
void AnalyticsManager::AddInterstitialAdData(const AdData& data) {
    AddAdData(GetSession().ads_interstitial, data, "interstitial");
}
void AnalyticsManager::AddRewardedAdData(const AdData& data) {
    AddAdData(GetSession().ads_rewarded, data, "rewarded");
}
void AnalyticsManager::AddBannerAdData(const AdData& data) {
    AddAdData(GetSession().ads_banner, data, "banner");
}
void AnalyticsManager::AddInappAdAdData(const AdData& data) {
    AddAdData(GetSession().ads_inapp, data, "in-app ad");
}

// ---- figures ----

float AnalyticsManager::Rate(int frames, float seconds) {
    // With no frames or no time there is no rate to give, and the division by zero is avoided.
    // Otherwise 121 frames in 2 s make 60.5, which rounds to the even 60.
    if (frames == 0 || seconds == 0) return 0;
    return std::nearbyint(static_cast<float>(frames) / seconds);
}

float AnalyticsManager::GetFps() const {
    // Frames and seconds are summed before dividing, so each side weighs by its length: 100 frames
    // in 2 s and 10 in 1 s give 110 / 3, rounded to 37, not the mean of 50 and 10.
    return Rate(_fpsNoAdsNb + _fpsAdsNb, _fpsNoAdsTime + _fpsAdsTime);
}

float AnalyticsManager::GetFpsNoAds() const {
    return Rate(_fpsNoAdsNb, _fpsNoAdsTime);
}

float AnalyticsManager::GetFpsAds() const {
    return Rate(_fpsAdsNb, _fpsAdsTime);
}

int AnalyticsManager::GetPlaytime(float t) const {
    // Takes a start mark in seconds and returns milliseconds: a mark of 12.5 read at 15.0 gives
    // 2500. The record's time_ fields are whole seconds instead.
    return static_cast<int>((engine::Time::time() - t) * 1000);
}

std::string AnalyticsManager::GetMMP() const {
    auto* hub = mfManager();
    return hub && hub->mfConfig && hub->mfConfig->MmpTenjin ? "TENJIN" : "";
}

std::string AnalyticsManager::GetUrlEmpty(const std::string& action) const {
    auto* hub = mfManager();
    std::string path = "analytics/" + action;
    // Without a request manager the static form still builds an address, so a caller gets one
    // either way. The action "session" becomes the path "analytics/session".
    if (RequestManager* requests = hub ? hub->requestManager() : nullptr) return requests->GetUrlEmpty(path);
    return RequestManager::GetUrlEmptyStatic(path, false);
}

std::string AnalyticsManager::CreateGUIDV4() {
    // Its own generator: session keys must not take draws from the game's seeded one.
    static std::mt19937_64 gen{[] {
        // One draw gives 32 bits, so two are joined to fill the 64-bit seed. This runs once, on
        // the first key.
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }()};
    uint64_t hi = gen(), lo = gen();
    // The third group's first digit becomes 4. In the next line the top two bits become 10, so the
    // fourth group starts with 8, 9, a or b.
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // 32 hex digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

// Passing an empty clock brings back the system one.
void AnalyticsManager::SetUtcClock(UtcClock clock) {
    ClockSlot() = std::move(clock);
}

std::chrono::system_clock::time_point AnalyticsManager::UtcNow() {
    auto& clock = ClockSlot();
    return clock ? clock() : std::chrono::system_clock::now();
}

}  // namespace Mirafen::Loomkit
