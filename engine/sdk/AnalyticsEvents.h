#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/KeptLast.h"
#include "engine/sdk/StandIn.h"

namespace engine::sdk {

// Stand-in for the analytics-events SDK: named events with ordered parameters (text or number), the
// asynchronous dependency check and the collection switch. Names follow the service's rules (a letter, then
// letters, digits and '_', at most 40; at most 25 parameters; text values at most 100 characters): an event
// that breaks them is rejected with a warning, as the service would drop it.
// Callback names: DependencyCheckCompleted.
class AnalyticsEvents : public StandIn {
public:
    struct Parameter {
        Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
        Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
        Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
        std::string name;
        std::variant<std::string, double> value;
    };
    enum class DependencyStatus { Available, Missing, UpdateRequired, Failed };
    struct LoggedEvent {
        std::string name;
        std::vector<Parameter> parameters;
        bool accepted = true;   // passed the name rules
        bool collected = true;  // accepted while collection was on
    };
    struct Script : DeliveryScript {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        int checkDelayFrames = 3;  // the check's work, before its completion travels
    };
    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxParameters = 25;
    static constexpr size_t kMaxTextValueLength = 100;

    AnalyticsEvents();
    static AnalyticsEvents& Get();

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted);
    void SetAnalyticsCollectionEnabled(bool enabled);

    // Collection is on until switched off, as the service starts.
    bool collectionEnabled() const { return collectionEnabled_; }
    // The latest events, oldest first; events().dropped() counts the older ones let go.
    const KeptLast<LoggedEvent>& events() const { return events_; }
    // Collected events of that name, in order.
    std::vector<const LoggedEvent*> Collected(const std::string& name) const;
    Script& script() { return script_; }

    static const char* DependencyStatusName(DependencyStatus status);

private:
    // Empty when the event passes the name rules, else why not.
    static std::string Check(const std::string& name, const std::vector<Parameter>& parameters);

    Script script_;
    bool collectionEnabled_ = true;
    KeptLast<LoggedEvent> events_{kKeptRecords};
};

}  // namespace engine::sdk
