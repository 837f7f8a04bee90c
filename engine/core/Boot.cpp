/*
 * Collects start-up hooks in one shared list and runs them by ascending order value.
 */
#include "engine/core/Boot.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Hook {
    int order;
    std::function<void()> fn;
};
std::vector<Hook>& hooks() {
    // Built on first use, so static initializers elsewhere can add hooks.
    static std::vector<Hook> h;
    return h;
}
}  // namespace

void Boot::AddBeforeSceneLoad(std::function<void()> hook, int order) {
    hooks().push_back({order, std::move(hook)});
}

void Boot::RunBeforeSceneLoad() {
    // Iterates a copy: hooks added meanwhile wait for another run.
    auto list = hooks();
    std::stable_sort(list.begin(), list.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    for (auto& h : list)
        h.fn();
}

}  // namespace engine
