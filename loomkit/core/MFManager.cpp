/*
 * Brings up the single hub and relays the game's level reports to analytics and saved data. Awake
 * claims the static instance and settles the configuration; Start then counts the launch, so the
 * data manager must have filled its slot by that time. Level reports run as a pair: a start stores
 * the running flag and the level, and the matching end clears the flag and reports that stored
 * level. An empty slot skips its own share of the work without stopping the rest.
 */
#include "loomkit/core/MFManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "loomkit/core/IAttribution.h"
#include "loomkit/core/ILevelAnalytics.h"
#include "loomkit/core/MFDataManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(MFManager, -20);
ENGINE_REFLECT(MFManager, ENGINE_FIELD(mfConfig));

using ScoreData = MFManager::ScoreData;
ENGINE_REFLECT(ScoreData, ENGINE_FIELD(score));

namespace {
// The comma expression registers the hook during static initialization, and the bool exists only
// to carry it. The hook empties the static reference, which would otherwise outlive the world it
// belongs to.
const bool kReset [[maybe_unused]] = (engine::World::AddResetHook([] { MFManager::instance.reset(); }), true);
}  // namespace

void MFManager::Awake() {
    if (instance) {
        // A second hub: the first one stays untouched.
        engine::DestroyImmediate(&gameObject());
        return;
    }
    instance = this;
    SetMfManager(this);
    engine::DontDestroyOnLoad(gameObject());
    if (!mfConfig) {
        engine::Log::Error("[Loomkit] MFManager : no MFConfig on the hub; the default configuration is used");
        mfConfig = std::make_shared<MFConfig>();
    }
    // Outside test builds the debug logging is switched off in the configuration object itself, so
    // other holders of the same shared object see it off too.
    if (!IsTestBuild()) {
        mfConfig->activeLogs = static_cast<MFLogCategories>(0);
        mfConfig->ABDebugLog = false;
    }
    engine::Log::Info("[Loomkit] MFManager : Initialize !");
}

void MFManager::Start() {
    if (!_dataManager) return;
    _dataManager->IncrementPlayerLaunchCount();
    // The count is raised first, so a saved 19 becomes 20 and sends the event, while a saved 20
    // becomes 21 and does not.
    if (_dataManager->GetPlayerLaunchCount() != 20 || !_attribution) return;
    // Waits in saved data like the milestones when attribution has not started yet.
    _dataManager->SendMmpEventWhenReady("20_game_launch");
}

bool MFManager::IsTestBuild() {
    auto mode = engine::Application::installMode();
    return mode == engine::InstallMode::Editor || mode == engine::InstallMode::DeveloperBuild ||
           engine::Application::isDebugBuild();
}

int MFManager::GetPlayerLaunchCount() const {
    return _dataManager ? _dataManager->GetPlayerLaunchCount() : 0;
}

// Compares with 1 rather than 0 because Start has already counted the current launch. Without a
// data manager the count reads 0 and the answer is false.
bool MFManager::IsFirstTimeAppLaunched() const {
    return GetPlayerLaunchCount() == 1;
}

void MFManager::OnGameStarted(int level) {
    if (_hasGameStarted) return;
    _hasGameStarted = true;
    if (_levelAnalytics) _levelAnalytics->OnGameStarted(level);
    if (_dataManager) _dataManager->IncrementPlayerGameCount();
    _currentLevel = level;
}

void MFManager::OnGameFinished(bool levelComplete) {
    _OnGameFinished(levelComplete, false, std::nullopt);
}

void MFManager::OnGameFinished(bool levelComplete, float score) {
    // The wrapper record selects the template overload, which turns 12.5 into {"score": 12.5};
    // passing the bare float would call this same method again.
    OnGameFinished(levelComplete, ScoreData{score});
}

// hasData with an empty data means that the conversion to JSON failed: the error is logged and the
// end is still reported, with "{}".
void MFManager::_OnGameFinished(bool levelComplete, bool hasData, const std::optional<std::string>& data) {
    if (!_hasGameStarted) return;
    std::string json = "{}";
    if (hasData) {
        if (data)
            json = *data;
        else
            engine::Log::Error("Could not generate Json from the data given at the end of level " +
                               std::to_string(_currentLevel));
    }
    // Cleared before the reports go out, so a second end arriving during them is ignored.
    _hasGameStarted = false;
    if (_levelAnalytics) _levelAnalytics->OnGameFinished(levelComplete, json);
    if (_dataManager) _dataManager->IncrementLevelPlayed(_currentLevel, levelComplete);
}

}  // namespace Mirafen::Loomkit
