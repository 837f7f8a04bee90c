/*
 * Gives the install one A/B sample and answers questions about it. The first question goes through
 * GetPlayerSample, which drops a saved sample that is no longer listed, draws one if none is
 * saved, and caches the result for the run. Saved state lives in the data manager; the cached
 * sample and the cached answers per name live here, so later changes to the saved sample do not
 * alter answers already given.
 */
#include "loomkit/services/ABTestingManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(ABTestingManager, -15);

namespace {
const MFConfig& Config() {
    static const MFConfig defaults;
    auto* hub = BaseManager::mfManager();
    return hub && hub->mfConfig ? *hub->mfConfig : defaults;
}

MFDataManager* Data() {
    auto* hub = BaseManager::mfManager();
    return hub ? hub->dataManager() : nullptr;
}

std::string Trim(const std::string& s) {
    const char* blanks = " \t\n\r\f\v";
    size_t first = s.find_first_not_of(blanks);
    // A string of blanks alone has no first character to keep, so it ends here instead of reaching
    // the substring arithmetic.
    if (first == std::string::npos) return "";
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}
}  // namespace

void ABTestingManager::Awake() {
    if (auto* hub = mfManager()) hub->SetAbTestingManager(this);
}

void ABTestingManager::Start() {
    // With the debug log on, this call already draws and saves the sample; otherwise that waits
    // for the first question.
    if (Config().ABDebugLog) engine::Log::Info("[AB Testing] : " + GetPlayerSample());
}

// With ABVersion 3, " red " becomes "3-red", or just "red" when allVersion is set.
std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
    if (allVersion) return Trim(sample);
    return std::to_string(Config().ABVersion) + "-" + Trim(sample);
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    std::vector<std::string> names;
    const auto& samples = Config().ABSamples;
    if (samples.empty()) return names;
    names.reserve(samples.size() + 1);
    names.push_back(ConvertSample("control", false));
    for (auto& s : samples)
        names.push_back(ConvertSample(s, false));
    return names;
}

float ABTestingManager::GetABPercent() const {
    auto names = GetABSamples();
    return names.empty() ? 0.f : 1.f / static_cast<float>(names.size());
}

std::string ABTestingManager::PickSample(const std::vector<std::string>& names, float percent, float r) {
    if (names.empty()) return "";
    // With three names and percent 1/3, a draw of 0.5 fails the first bound (0.333) and passes the
    // second (0.667), so names[1] is picked.
    for (size_t i = 0; i < names.size(); ++i)
        if (r < percent * static_cast<float>(i + 1)) return names[i];
    // r at the very top of the range (1 is a possible draw) or above the last bound through rounding.
    return names.back();
}

// Listed names carry the version, so raising ABVersion from 3 to 4 makes a saved "3-red" unlisted
// and leads to a new draw, even if "red" is still configured.
void ABTestingManager::DropUnlistedSample() {
    if (!IsSample()) return;
    std::string saved = GetSample();
    auto names = GetABSamples();
    // The empty sample is the one an install draws while the configuration lists none.
    bool listed = saved.empty() || std::find(names.begin(), names.end(), saved) != names.end();
    if (!ADataManager::Accept(listed, MFDataManager::AB_PLAYER_SAMPLE, saved, "a new draw"))
        SetSample(std::nullopt);
}

void ABTestingManager::GenerateSample() {
    if (IsSample()) return;
    auto names = GetABSamples();
    float r = engine::Random::value();
    SetSample(PickSample(names, GetABPercent(), r));
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
    MFDataManager* data = Data();
    if (!data) return;
    if (sample)
        data->SetPlayerSample(*sample);
    else if (data->HasPlayerSample())
        data->DeletePlayerSample();
}

std::string ABTestingManager::GetSample() const {
    MFDataManager* data = Data();
    return data ? data->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
    MFDataManager* data = Data();
    return data && data->HasPlayerSample();
}

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    DropUnlistedSample();
    GenerateSample();
    _sample = GetSample();
    const std::string& forced = Config().ABForcedSample;
    // The forced sample replaces only the cached value; the drawn one stays saved and returns once
    // forcing is off.
    if (MFManager::IsTestBuild() && !forced.empty()) _sample = ConvertSample(forced, false);
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& name) {
    auto it = _results.find(name);
    if (it != _results.end()) return it->second;
    bool result = GetPlayerSample() == ConvertSample(name, false);
    _results.emplace(name, result);
    return result;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& name) {
    std::string sample = GetPlayerSample();
    std::string prefix = std::to_string(Config().ABVersion) + "-";
    // Searching backwards from position 0 can match only at the start, so this is a plain prefix
    // test.
    if (sample.rfind(prefix, 0) != 0) return false;
    return sample.find(name) != std::string::npos;
}

}  // namespace Mirafen::Loomkit
