/*
 * Checks each logged event against the naming and size limits and stores it with the verdict, so a
 * rejected event is kept too but never counts as collected. LogEvent records the call, warns if a
 * rule is broken and then stores the event, and Collected later filters that same store. The
 * dependency check runs apart from this: it waits a scripted number of frames and hands its status
 * to the caller through Emit.
 */
#include "engine/sdk/AnalyticsEvents.h"

#include <cctype>

namespace engine::sdk {
namespace {

bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > AnalyticsEvents::kMaxNameLength) return false;
    // The cast is needed because the cctype functions are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes. Reading name[0] relies on the empty test above.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

AnalyticsEvents::AnalyticsEvents() : StandIn("AnalyticsEvents", {"DependencyCheckCompleted"}) {
    Bind(script_);
}

AnalyticsEvents& AnalyticsEvents::Get() {
    return World::Current().GetService<AnalyticsEvents>();
}

const char* AnalyticsEvents::DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::Missing:
            return "missing";
        case DependencyStatus::UpdateRequired:
            return "update_required";
        case DependencyStatus::Failed:
            return "failed";
    }
    return "?";
}

// Reports only the first broken rule. The count is tested before the loop, which bounds the
// pairwise name comparison below to 300 steps for 25 parameters.
std::string AnalyticsEvents::Check(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!ValidName(name)) return "invalid event name";
    if (parameters.size() > kMaxParameters)
        return "more than " + std::to_string(kMaxParameters) + " parameters";
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        if (!ValidName(p.name)) return "invalid parameter name '" + p.name + "'";
        // Compares with earlier parameters only: for a, b, a the repeat is found at i = 2, j = 0.
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == p.name) return "parameter '" + p.name + "' given twice";
        if (auto* text = std::get_if<std::string>(&p.value); text && text->size() > kMaxTextValueLength)
            return "value of '" + p.name + "' longer than " + std::to_string(kMaxTextValueLength) +
                   " characters";
    }
    return {};
}

void AnalyticsEvents::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void AnalyticsEvents::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated name keeps only its last value in this record, while the stored event keeps both
    // parameters.
    for (const Parameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    std::string why = Check(name, parameters);
    nlohmann::ordered_json data{{"name", name}, {"parameters", params}};
    if (!why.empty()) data["rejected"] = why;
    RecordCall("LogEvent", data);
    // Whether the event is collected is settled here, so switching collection later leaves stored
    // events as they were.
    LoggedEvent e{name, parameters, why.empty(), why.empty() && collectionEnabled_};
    if (!why.empty()) Warn("Event '" + name + "' rejected: " + why);
    events_.push_back(std::move(e));
}

// The pointers lead into events_, not to copies, so use them before more events are logged and old
// ones let go.
std::vector<const AnalyticsEvents::LoggedEvent*> AnalyticsEvents::Collected(const std::string& name) const {
    std::vector<const LoggedEvent*> out;
    for (const LoggedEvent& e : events_)
        if (e.collected && e.name == name) out.push_back(&e);
    return out;
}

void AnalyticsEvents::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted) {
    RecordCall("CheckAndFixDependenciesAsync");
    After(script_.checkDelayFrames, [this, onCompleted = std::move(onCompleted)] {
        // The status is read when the delay ends, so a script change during the wait still counts.
        DependencyStatus status = script_.dependencyStatus;
        Emit("DependencyCheckCompleted", {{"status", DependencyStatusName(status)}}, [onCompleted, status] {
            if (onCompleted) onCompleted(status);
        });
    });
}

void AnalyticsEvents::SetAnalyticsCollectionEnabled(bool enabled) {
    RecordCall("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
    collectionEnabled_ = enabled;
}

}  // namespace engine::sdk
