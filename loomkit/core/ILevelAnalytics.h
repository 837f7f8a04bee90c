#pragma once

#include <string>

namespace Mirafen::Loomkit {

// What the hub tells analytics about levels. The analytics service implements it, so the core reports
// levels without depending on the services.
class ILevelAnalytics {
public:
    virtual void OnGameStarted(int level) = 0;
    // data is the level's JSON text.
    virtual void OnGameFinished(bool win, const std::string& data) = 0;

protected:
    ~ILevelAnalytics() = default;
};

}  // namespace Mirafen::Loomkit
