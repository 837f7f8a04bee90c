#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

// Every content problem (malformed file, unknown type or field, dangling reference, missing resource) goes
// through here: one error line "[Content] <file>: <where>: <what>", and a copy to the innermost collector.
void ReportProblem(std::string_view message);
// Problems reported since start; loaders compare it to know whether a failure was already explained.
int problemCount();

// Collects the problems reported while it lives (the content check uses it). Collectors nest.
class ProblemCollector {
public:
    ProblemCollector();
    ~ProblemCollector();
    ProblemCollector(const ProblemCollector&) = delete;
    ProblemCollector& operator=(const ProblemCollector&) = delete;

    const std::vector<std::string>& problems() const { return problems_; }

private:
    friend void ReportProblem(std::string_view message);
    std::vector<std::string> problems_;
    ProblemCollector* outer_;
};

}  // namespace engine::content
