#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Assigns the install once to one A/B sample ("control" or a configured name, prefixed with the A/B
// version and "-"), drawn uniformly, saved and reported unchanged afterwards.
class ABTestingManager : public BaseManager {
public:
    // The sample of this run: drawn and saved on the first call of the install; test builds may force one.
    std::string GetPlayerSample();
    // allVersion: `sample` trimmed; otherwise ABVersion + "-" + trimmed `sample`.
    std::string ConvertSample(const std::string& sample, bool allVersion) const;
    // None without configured samples; else the control sample followed by the configured ones.
    std::vector<std::string> GetABSamples() const;
    // The chance of each sample; 0 without samples.
    float GetABPercent() const;
    void GenerateSample();
    // None deletes the saved sample.
    void SetSample(const std::optional<std::string>& sample);
    std::string GetSample() const;
    bool IsSample() const;
    // Answered once per name and run.
    bool IsPlayerSample(const std::string& name);
    bool IsPlayerSampleContains(const std::string& name);

    // The sample a draw r in [0, 1] picks among `names`: the first i with r < percent * (i + 1); the top of
    // the range belongs to the last sample. "" only without names.
    static std::string PickSample(const std::vector<std::string>& names, float percent, float r);

protected:
    void Awake() override;
    void Start() override;

private:
    // A saved sample the configuration does not list (other than the empty one) is forgotten, with a log
    // line, so a new one is drawn.
    void DropUnlistedSample();

    std::map<std::string, bool> _results;
    std::optional<std::string> _sample;
};

}  // namespace Mirafen::Loomkit
