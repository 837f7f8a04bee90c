#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/JsonFwd.h"
#include "engine/core/KeptLast.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/core/ILevelAnalytics.h"

namespace Mirafen::Loomkit {

// Session analytics: one record per stretch of the application in the foreground, posted as JSON to the
// publisher's backend when the application is paused or quits. The frame-rate and time sums live for the
// process, so every session carries the totals since launch.
class AnalyticsManager : public BaseManager, public ILevelAnalytics {
public:
    static constexpr bool SHOW_DEBUG = false;
    static constexpr int TIME_LOAD_NB = 10;
    // Impressions a session keeps per ad format: a session in the foreground for hours keeps its latest.
    static constexpr size_t kKeptAdsPerFormat = 1000;

    // One paid ad impression. Unset texts are written as null; `currency` is never set.
    struct AdData {
        float revenue = 0;
        std::optional<std::string> country_code;
        std::optional<std::string> currency;
        std::optional<std::string> network_name;
        std::optional<std::string> ad_unit_id;
        std::optional<std::string> network_placement;
        std::optional<std::string> placement;
        std::optional<std::string> creative_id;

        engine::Json ToJson() const;
    };

    // The attribution provider's deferred-deep-link answer.
    struct TenjinData {
        bool is_init = false;
        std::optional<std::string> advertising_id;
        std::optional<std::string> ad_network;
        std::optional<std::string> campaign_id;
        std::optional<std::string> campaign_name;
        std::optional<std::string> site_id;
        std::optional<std::string> referrer;
        std::optional<std::string> deferred_deeplink_url;
        bool clicked_tenjin_link = false;
        bool is_first_session = false;

        engine::Json ToJson() const;
    };

    // One level played.
    struct GameData {
        int level = 0;
        // JSON text, written into the document as a string value.
        std::string data = "{}";
        std::string status = "START";
        int playtime = 0;

        engine::Json ToJson() const;
    };

    struct SessionData {
        std::optional<std::string> key;
        bool is_first = false;
        bool is_consent_flow_shown = false;
        int consent_flow_status = 0;
        int nb_start = 0;
        int nb_win = 0;
        int nb_lose = 0;
        int playtime = 0;
        int time_load = 0;
        int time_no_ads = 0;
        int time_ads = 0;
        int fps = 0;
        int fps_no_ads = 0;
        int fps_ads = 0;
        std::optional<std::string> app_tracking_status;
        std::optional<std::string> push_notif_status;
        // The provider's own record, read when the session is written; none without a provider.
        const TenjinData* tenjin = nullptr;
        std::optional<std::string> bundleID;
        std::optional<std::string> mmp;
        std::optional<std::string> mediation;
        std::optional<std::string> installerName;
        std::optional<std::string> subplatform;
        // Counters in the order they were first counted.
        std::vector<std::pair<std::string, int>> events;
        std::vector<GameData> games;
        // In-app purchases are not reported on this platform: always empty.
        std::vector<std::string> inApps;
        engine::KeptLast<AdData> ads_interstitial{kKeptAdsPerFormat};
        engine::KeptLast<AdData> ads_rewarded{kKeptAdsPerFormat};
        engine::KeptLast<AdData> ads_banner{kKeptAdsPerFormat};
        engine::KeptLast<AdData> ads_inapp{kKeptAdsPerFormat};

        engine::Json ToJson() const;
    };

    // The document root.
    struct AppData {
        std::optional<std::string> device_key;
        int device_platform = 0;
        std::optional<std::string> device_advertising_id;
        std::optional<std::string> device_model;
        std::optional<std::string> device_os_version;
        int device_memory_size = 0;
        int device_processor_count = 0;
        int device_processor_frequency = 0;
        std::optional<std::string> device_processor_type;
        std::optional<std::string> game_key;
        std::optional<std::string> game_version;
        std::optional<std::string> game_ab_testing;
        std::optional<std::string> sdk_version;
        std::unique_ptr<SessionData> session;

        engine::Json ToJson() const;
    };

    // Levels, reported by the hub.
    void OnGameStarted(int level) override;
    void OnGameFinished(bool win, const std::string& data) override;

    // Session counters; each creates the session when none is open.
    void AddEvent(const std::string& key, int amount);
    // Custom game events 0 to 63, counted as "custom_event_" + key.
    void AddCustomEvent(int key, int amount);
    void InterstitialShow();
    void InterstitialClick();
    void RewardedShow();
    void RewardedClick();
    void BannerShow();
    void BannerClick();
    void InappAdShow();
    void InappAdClick();

    // Paid impressions, from the ad manager.
    void AddInterstitialAdData(const AdData& data);
    void AddRewardedAdData(const AdData& data);
    void AddBannerAdData(const AdData& data);
    void AddInappAdAdData(const AdData& data);

    // The open session, created on demand.
    SessionData& GetSession();
    void SessionStart();
    // Closes the session, posts it once and drops it; nothing when none is open.
    void SessionEnd();
    bool HasSession() const { return _appData && _appData->session != nullptr; }

    // The compact document.
    std::string GetAppJson() const;
    // The indented current session, for the debug dump.
    std::string GetSessionJson() const;
    void DebugSession() const;

    float GetFps() const;
    float GetFpsNoAds() const;
    float GetFpsAds() const;
    int GetPlaytime(float t) const;
    std::string GetMMP() const;
    std::string GetUrlEmpty(const std::string& action) const;
    static std::string CreateGUIDV4();

    // Frames / seconds rounded half to even; 0 when either is 0.
    static float Rate(int frames, float seconds);

    // The UTC clock of the pause correction; tests replace it. Empty restores the system clock.
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;
    static void SetUtcClock(UtcClock clock);
    static std::chrono::system_clock::time_point UtcNow();

    // ---- read by tests and the debug window ----
    const AppData* appData() const { return _appData.get(); }
    const GameData* openGame() const { return _gameD; }
    float timeLoad() const { return _timeLoad; }
    int timeNb() const { return _timeNb; }
    float fpsNoAdsTime() const { return _fpsNoAdsTime; }
    int fpsNoAdsNb() const { return _fpsNoAdsNb; }
    float fpsAdsTime() const { return _fpsAdsTime; }
    int fpsAdsNb() const { return _fpsAdsNb; }

    std::chrono::system_clock::time_point pauseTime;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool FullscreenAdVisible() const;
    void AddAdData(engine::KeptLast<AdData>& list, const AdData& data, const char* format);
    const TenjinData* CurrentTenjinData() const;

    bool _onStart = false;
    std::unique_ptr<AppData> _appData;
    // Points into the session's games; none when no level is open.
    GameData* _gameD = nullptr;
    float _gamePlaytime = 0;
    float _sessionPlaytime = 0;
    float _timeLoad = 0;
    int _timeNb = 0;
    float _fpsNoAdsTime = 0;
    int _fpsNoAdsNb = 0;
    float _fpsAdsTime = 0;
    int _fpsAdsNb = 0;
    // The window's frame counter as last read.
    double _shownSeconds = 0;
    uint64_t _shownFrames = 0;
    // Set at a resume: the next frame spans the time in the background, which goes into neither pair.
    bool _resumeFramePending = false;
    float _resumeGap = 0;
    bool _pausedAt = false;  // a pause was seen since the last resume
};

}  // namespace Mirafen::Loomkit
