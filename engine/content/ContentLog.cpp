/*
 * Logs and counts each content problem and copies it to the innermost collector, which passes its
 * list to the enclosing one when it ends.
 */
#include "engine/content/ContentLog.h"

#include "engine/core/Log.h"

namespace engine::content {
namespace {
ProblemCollector* g_collector = nullptr;
int g_count = 0;
}  // namespace

void ReportProblem(std::string_view message) {
    ++g_count;
    std::string line = "[Content] ";
    line += message;
    Log::Error(line);
    if (g_collector) g_collector->problems_.emplace_back(message);
}

int problemCount() {
    return g_count;
}

ProblemCollector::ProblemCollector() : outer_(g_collector) {
    g_collector = this;
}

ProblemCollector::~ProblemCollector() {
    // Collectors must end in reverse order of creation, or this could bring back a dead one.
    g_collector = outer_;
    if (outer_)
        for (auto& p : problems_)
            outer_->problems_.push_back(p);
}

}  // namespace engine::content
