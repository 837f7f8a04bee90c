#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/core/MFConfig.h"

namespace Mirafen::Loomkit {

class ABTestingManager;
class AdsManager;
class IAttribution;
class ILevelAnalytics;
class AnalyticsManager;
class FBManager;
class I18nManager;
class MmpManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class MFDataManager;

// The SDK's root: created from the template "MFManager" before the first scene and kept for the whole
// process. Holds the configuration and one slot per manager, counts launches and turns the game's level
// reports into analytics and attribution milestones.
class MFManager : public BaseManager {
public:
    // The one live hub; a hub of an ended world reads as none.
    static inline engine::Ref<MFManager> instance;

    std::shared_ptr<MFConfig> mfConfig;

    // Slots: each manager fills its own in its creation step; a slot stays empty while its manager is absent.
    ABTestingManager* abTestingManager() const { return _abTestingManager; }
    AdsManager* adsManager() const { return _adsManager; }
    AnalyticsManager* analyticsManager() const { return _analyticsManager; }
    FBManager* fbManager() const { return _fbManager; }
    I18nManager* i18nManager() const { return _i18nManager; }
    MmpManager* mmpManager() const { return _mmpManager; }
    PushNotificationManager* pushNotificationManager() const { return _pushNotificationManager; }
    RequestManager* requestManager() const { return _requestManager; }
    SettingManager* settingManager() const { return _settingManager; }
    SoundManager* soundManager() const { return _soundManager; }
    VibrationManager* vibrationManager() const { return _vibrationManager; }
    MFDataManager* dataManager() const { return _dataManager; }

    void SetAbTestingManager(ABTestingManager* m) { _abTestingManager = m; }
    void SetAdsManager(AdsManager* m) { _adsManager = m; }
    void SetAnalyticsManager(AnalyticsManager* m) { _analyticsManager = m; }
    void SetFbManager(FBManager* m) { _fbManager = m; }
    void SetI18nManager(I18nManager* m) { _i18nManager = m; }
    void SetMmpManager(MmpManager* m) { _mmpManager = m; }
    void SetPushNotificationManager(PushNotificationManager* m) { _pushNotificationManager = m; }
    void SetRequestManager(RequestManager* m) { _requestManager = m; }
    void SetSettingManager(SettingManager* m) { _settingManager = m; }
    void SetSoundManager(SoundManager* m) { _soundManager = m; }
    void SetVibrationManager(VibrationManager* m) { _vibrationManager = m; }
    void SetDataManager(MFDataManager* m) { _dataManager = m; }

    // What the core itself calls: level reports and attribution milestones. The analytics and attribution
    // managers fill these next to their own slots; a test may fill them with a recorder.
    ILevelAnalytics* levelAnalytics() const { return _levelAnalytics; }
    IAttribution* attribution() const { return _attribution; }
    void SetLevelAnalytics(ILevelAnalytics* m) { _levelAnalytics = m; }
    void SetAttribution(IAttribution* m) { _attribution = m; }

    // Editor, developer build or debug build.
    static bool IsTestBuild();
    int GetPlayerLaunchCount() const;
    // True during the whole first run, from the hub's first frame on.
    bool IsFirstTimeAppLaunched() const;

    bool HasGameStarted() const { return _hasGameStarted; }
    int currentLevel() const { return _currentLevel; }

    // Level reports: a start while a level runs and an end while none runs are ignored.
    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete);
    // The level's data is {"score": score}.
    void OnGameFinished(bool levelComplete, float score);
    // Any data the saved-data store can write as JSON (nlohmann-convertible or a reflected record). A plain
    // number is a score and goes to the overload above.
    template <class T>
    requires(!std::is_arithmetic_v<T>) void OnGameFinished(bool levelComplete, const T& data) {
        std::optional<std::string> json;
        try {
            if constexpr (std::is_constructible_v<engine::Json, const T&>) {
                json = engine::json::Dump(ADataManager::ToJsonValue(data));
            } else {
                if (engine::reflect::FindRecord(typeid(T)))
                    json = engine::json::Dump(engine::reflect::ToJson(data));
            }
        } catch (const std::exception&) {
            json.reset();
        }
        _OnGameFinished(levelComplete, true, json);
    }

    // The level data of the score overload.
    struct ScoreData {
        float score = 0;
    };

protected:
    void Awake() override;
    void Start() override;

private:
    void _OnGameFinished(bool levelComplete, bool hasData, const std::optional<std::string>& json);

    bool _hasGameStarted = false;
    int _currentLevel = 0;
    ABTestingManager* _abTestingManager = nullptr;
    AdsManager* _adsManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    FBManager* _fbManager = nullptr;
    I18nManager* _i18nManager = nullptr;
    MmpManager* _mmpManager = nullptr;
    PushNotificationManager* _pushNotificationManager = nullptr;
    RequestManager* _requestManager = nullptr;
    SettingManager* _settingManager = nullptr;
    SoundManager* _soundManager = nullptr;
    VibrationManager* _vibrationManager = nullptr;
    MFDataManager* _dataManager = nullptr;
    ILevelAnalytics* _levelAnalytics = nullptr;
    IAttribution* _attribution = nullptr;
};

}  // namespace Mirafen::Loomkit
