#include "loomkit/core/MFDataManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/IAttribution.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(MFDataManager, -15);

void MFDataManager::Awake() {
    if (MFManager* hub = mfManager()) hub->SetDataManager(this);
    if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

void MFDataManager::Start() {
    // Every manager has its slot by now.
    ListenForAttribution();
}

int MFDataManager::GetPlayerLaunchCount() const {
    return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0);
}
void MFDataManager::SetPlayerLaunchCount(int count) {
    ADataManager::SetInt(PLAYER_LAUNCH_COUNT, count);
}
void MFDataManager::IncrementPlayerLaunchCount() {
    ADataManager::AddInt(PLAYER_LAUNCH_COUNT, 1);
}
int MFDataManager::GetPlayerGameCount() const {
    return ADataManager::GetInt(PLAYER_GAME_COUNT, 0);
}
void MFDataManager::SetPlayerGameCount(int count) {
    ADataManager::SetInt(PLAYER_GAME_COUNT, count);
}
void MFDataManager::IncrementPlayerGameCount() {
    ADataManager::AddInt(PLAYER_GAME_COUNT, 1);
}

std::string MFDataManager::GetAdvertisingId() const {
    return ADataManager::GetString(ADVERTISING_ID, "");
}
void MFDataManager::SetAdvertisingId(const std::string& id) {
    ADataManager::SetString(ADVERTISING_ID, id);
}

bool MFDataManager::GetVibration() const {
    return ADataManager::GetBool(VIBRATION, DEFAULT_VIBRATION);
}
void MFDataManager::SetVibration(bool enabled) {
    ADataManager::SetBool(VIBRATION, enabled);
}

bool MFDataManager::GetSoundEffect() const {
    return ADataManager::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) && GetSoundEffectVolume() != 0;
}
void MFDataManager::SetSoundEffect(bool enabled) {
    ADataManager::SetBool(SOUNDEFFECT, enabled);
}
void MFDataManager::ToggleSoundEffect() {
    SetSoundEffect(!GetSoundEffect());
}
namespace {
float SavedVolume(const char* key) {
    float v = ADataManager::GetFloat(key, 1);
    return ADataManager::Accept(std::isfinite(v) && v >= 0 && v <= 1, key, engine::FormatNumber(v),
                                "full volume")
               ? v
               : 1.f;
}
}  // namespace

float MFDataManager::GetSoundEffectVolume() const {
    return SavedVolume(SOUNDEFFECT_VOLUME);
}
void MFDataManager::SetSoundEffectVolume(float volume) {
    ADataManager::SetFloat(SOUNDEFFECT_VOLUME, volume);
}
bool MFDataManager::GetSoundMusic() const {
    return ADataManager::GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}
void MFDataManager::SetSoundMusic(bool enabled) {
    ADataManager::SetBool(SOUNDMUSIC, enabled);
}
void MFDataManager::ToggleSoundMusic() {
    SetSoundMusic(!GetSoundMusic());
}
float MFDataManager::GetSoundMusicVolume() const {
    return SavedVolume(SOUNDMUSIC_VOLUME);
}
void MFDataManager::SetSoundMusicVolume(float volume) {
    ADataManager::SetFloat(SOUNDMUSIC_VOLUME, volume);
}

bool MFDataManager::GetAdsShow() const {
    return ADataManager::GetInt(ADSSHOW, 1) == 1;
}

std::string MFDataManager::GetPlayerSample() const {
    return ADataManager::GetString(AB_PLAYER_SAMPLE, "");
}
void MFDataManager::SetPlayerSample(const std::string& sample) {
    ADataManager::SetString(AB_PLAYER_SAMPLE, sample);
}
bool MFDataManager::HasPlayerSample() const {
    return ADataManager::HasKey(AB_PLAYER_SAMPLE);
}
void MFDataManager::DeletePlayerSample() {
    ADataManager::DeleteKey(AB_PLAYER_SAMPLE);
}

std::map<std::string, double> MFDataManager::GetEmbergateRevenue() const {
    return ADataManager::GetObject<std::map<std::string, double>>(EMBERGATE_REVENUE, "{}");
}
void MFDataManager::SetEmbergateRevenue(const std::map<std::string, double>& revenue) {
    ADataManager::SetObject(EMBERGATE_REVENUE, revenue);
}

std::string MFDataManager::GetLanguage() const {
    return ADataManager::GetString(LANGUAGE, "EN");
}
void MFDataManager::SetLanguage(const std::string& lang) {
    ADataManager::SetString(LANGUAGE, lang);
}
bool MFDataManager::HasLanguage() const {
    return ADataManager::HasKey(LANGUAGE);
}

int MFDataManager::GetInterstitialsNb() const {
    return ADataManager::GetInt(INTERSTITIALS_NB, 0);
}
void MFDataManager::IncrementInterstitialsNb() {
    int count = ADataManager::AddInt(INTERSTITIALS_NB, 1);
    CheckMmpEvent(count, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int MFDataManager::GetRewardedsNb() const {
    return ADataManager::GetInt(REWARDEDS_NB, 0);
}
void MFDataManager::IncrementRewardedsNb() {
    int count = ADataManager::AddInt(REWARDEDS_NB, 1);
    CheckMmpEvent(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void MFDataManager::IncrementLevelPlayed(int level, bool win) {
    if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
    engine::sdk::AnalyticsEvents::Get().LogEvent("mf_level_finished");
}

int MFDataManager::GetTimestamp() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return static_cast<int>(ms / 1000);
}

int MFDataManager::GetDiffTimestamp() const {
    // The saved first launch may be any number: the difference is taken wide, then held to the int range.
    int64_t diff = int64_t{GetTimestamp()} - ADataManager::GetInt(TIMESTAMP, 0);
    return static_cast<int>(
        std::clamp<int64_t>(diff, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool MFDataManager::GetDebugWindowOpened() const {
    return ADataManager::GetBool(DEBUG_OPENED, false);
}
void MFDataManager::SetDebugWindowOpened(bool opened) {
    ADataManager::SetBool(DEBUG_OPENED, opened);
}

bool MFDataManager::IsMmpEventSent(const std::string& eventName) const {
    return ADataManager::GetBool(MMP_EVENT + eventName, false);
}
void MFDataManager::SetMmpEventSent(const std::string& eventName, bool sent) {
    ADataManager::SetBool(MMP_EVENT + eventName, sent);
}

std::vector<std::string> MFDataManager::GetPendingMmpEvents() const {
    return ADataManager::GetArray<std::string>(MMP_EVENT_PENDING, "[]");
}

void MFDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& suffix) {
    std::string name = std::to_string(value) + suffix;
    for (int milestone : milestones) {
        if (milestone != value || IsMmpEventSent(name)) continue;
        SendMmpEventWhenReady(name);
        SetMmpEventSent(name, true);
        engine::sdk::AnalyticsEvents::Get().LogEvent("mf_" + name);
        return;
    }
}

void MFDataManager::SendMmpEventWhenReady(const std::string& eventName) {
    if (AttributionReady()) {
        mfManager()->attribution()->SendEvent(eventName);
        return;
    }
    // Attribution drops events until it has started: keep the event for it instead of losing it.
    auto pending = GetPendingMmpEvents();
    if (std::find(pending.begin(), pending.end(), eventName) == pending.end()) {
        pending.push_back(eventName);
        ADataManager::SetArray(MMP_EVENT_PENDING, pending);
    }
    ListenForAttribution();
}

bool MFDataManager::AttributionReady() const {
    IAttribution* mmp = mfManager() ? mfManager()->attribution() : nullptr;
    return mmp && mmp->IsInit();
}

void MFDataManager::ListenForAttribution() {
    if (!started() || _listening) return;
    IAttribution* mmp = mfManager() ? mfManager()->attribution() : nullptr;
    if (!mmp) return;
    if (mmp->IsInit()) {
        SendPendingMmpEvents();
        return;
    }
    _listening = true;
    mmp->OnMmpsInit.Add(this, [this] {
        _listening = false;
        SendPendingMmpEvents();
    });
}

void MFDataManager::SendPendingMmpEvents() {
    auto pending = GetPendingMmpEvents();
    if (pending.empty()) return;
    ADataManager::DeleteKey(MMP_EVENT_PENDING);
    for (const std::string& name : pending)
        mfManager()->attribution()->SendEvent(name);
}

}  // namespace Mirafen::Loomkit
