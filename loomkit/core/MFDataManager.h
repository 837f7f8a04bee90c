#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Every value the SDK keeps across launches, and the one-time milestone events of three counters.
class MFDataManager : public BaseManager {
public:
    static constexpr const char* PLAYER_LAUNCH_COUNT = "MF_PLAYER_LAUNCH_COUNT";
    static constexpr const char* PLAYER_GAME_COUNT = "MF_PLAYER_GAME_COUNT";
    static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr const char* VIBRATION = "VIBRATION";
    static constexpr bool DEFAULT_VIBRATION = true;
    static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr bool DEFAULT_SOUNDEFFECT = true;
    static constexpr const char* SOUNDEFFECT_VOLUME = "SOUNDEFFECT_VOLUME";
    static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr bool DEFAULT_SOUNDMUSIC = true;
    static constexpr const char* SOUNDMUSIC_VOLUME = "SOUNDMUSIC_VOLUME";
    static constexpr const char* ADSSHOW = "ADSSHOW";
    static constexpr const char* AB_PLAYER_SAMPLE = "MF_PLAYER_SAMPLE";
    static constexpr const char* EMBERGATE_REVENUE = "EMBERGATE_REVENUE";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr const char* TIMESTAMP = "TIMESTAMP";
    static constexpr const char* DEBUG_OPENED = "DEBUG_OPENED";
    static constexpr const char* MMP_EVENT = "MMP_EVENT_";
    // Milestones that reached analytics while attribution was not started yet; sent to attribution once it
    // starts, in this or a later run.
    static constexpr const char* MMP_EVENT_PENDING = "MMP_EVENT_PENDING";

    int GetPlayerLaunchCount() const;
    void SetPlayerLaunchCount(int count);
    void IncrementPlayerLaunchCount();
    int GetPlayerGameCount() const;
    void SetPlayerGameCount(int count);
    void IncrementPlayerGameCount();

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(const std::string& id);

    bool GetVibration() const;
    void SetVibration(bool enabled);

    // False also when the saved effects volume is exactly 0.
    bool GetSoundEffect() const;
    void SetSoundEffect(bool enabled);
    void ToggleSoundEffect();
    float GetSoundEffectVolume() const;
    void SetSoundEffectVolume(float volume);
    bool GetSoundMusic() const;
    void SetSoundMusic(bool enabled);
    void ToggleSoundMusic();
    float GetSoundMusicVolume() const;
    void SetSoundMusicVolume(float volume);

    bool GetAdsShow() const;

    std::string GetPlayerSample() const;
    void SetPlayerSample(const std::string& sample);
    bool HasPlayerSample() const;
    void DeletePlayerSample();

    std::map<std::string, double> GetEmbergateRevenue() const;
    void SetEmbergateRevenue(const std::map<std::string, double>& revenue);

    std::string GetLanguage() const;
    void SetLanguage(const std::string& lang);
    bool HasLanguage() const;

    int GetInterstitialsNb() const;
    void IncrementInterstitialsNb();
    int GetRewardedsNb() const;
    void IncrementRewardedsNb();
    // Level milestone on a win, then "mf_level_finished" whatever the result.
    void IncrementLevelPlayed(int level, bool win);

    // Now, in Unix seconds.
    static int GetTimestamp();
    // Seconds since the first launch.
    int GetDiffTimestamp() const;

    bool GetDebugWindowOpened() const;
    void SetDebugWindowOpened(bool opened);

    bool IsMmpEventSent(const std::string& eventName) const;
    void SetMmpEventSent(const std::string& eventName, bool sent);
    // Milestones waiting for attribution to start.
    std::vector<std::string> GetPendingMmpEvents() const;
    // Sends an attribution event now, or keeps it in saved data until attribution starts, in this launch
    // or a later one.
    void SendMmpEventWhenReady(const std::string& eventName);

protected:
    void Awake() override;
    void Start() override;

private:
    void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& suffix);
    bool AttributionReady() const;
    void SendPendingMmpEvents();
    void ListenForAttribution();

    const std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
    const std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
    const std::vector<int> _levelsReachedMilestones{3,  5,   7,   10,  15,  20,  25,  30, 40,
                                                    50, 100, 150, 200, 250, 300, 400, 500};
    bool _listening = false;
};

}  // namespace Mirafen::Loomkit
