#include "engine/backend/WidgetPath.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Step {
    std::string_view name;
    int index = -1;  // among same-named siblings; -1 is any
};

// "Lang[1]" is Lang at index 1; a name whose brackets hold no number is taken as it stands.
Step ParseStep(std::string_view s) {
    Step step{s};
    if (s.size() < 3 || s.back() != ']') return step;
    size_t open = s.rfind('[');
    if (open == std::string_view::npos || open == 0) return step;
    std::string_view digits = s.substr(open + 1, s.size() - open - 2);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0) return step;
    step.name = s.substr(0, open);
    step.index = index;
    return step;
}

bool Live(const Transform* t) {
    return t && t->gameObject().alive();
}

// The position of `t` among its live siblings of the same name.
int SiblingIndex(const Transform& t, const std::vector<Transform*>& siblings) {
    int n = 0;
    for (const Transform* s : siblings) {
        if (s == &t) return n;
        if (Live(s) && s->gameObject().name() == t.gameObject().name()) ++n;
    }
    return -1;
}

bool Matches(const Transform& t, const Step& step, const std::vector<Transform*>& siblings) {
    if (!Live(&t) || t.gameObject().name() != step.name) return false;
    return step.index < 0 || SiblingIndex(t, siblings) == step.index;
}

std::vector<Transform*> RootTransforms(const World& world) {
    std::vector<Transform*> roots;
    for (GameObject* go : world.roots())
        roots.push_back(&go->transform());
    return roots;
}

const std::vector<Transform*>& SiblingsOf(const Transform& t, const std::vector<Transform*>& roots) {
    return t.parent() ? t.parent()->children() : roots;
}

// Rooted paths: every same-named candidate is tried, so a hidden first one does not hide a showing second.
Transform* Walk(const std::vector<Transform*>& level, const std::vector<Step>& steps, size_t i) {
    for (Transform* t : level) {
        if (!Matches(*t, steps[i], level)) continue;
        if (!t->gameObject().activeSelf()) continue;
        if (i + 1 == steps.size()) return t;
        if (Transform* found = Walk(t->children(), steps, i + 1)) return found;
    }
    return nullptr;
}

// Every step but the last names an ancestor, outermost first, each at any depth.
bool AncestorsMatch(const Transform& leaf, const std::vector<Step>& steps,
                    const std::vector<Transform*>& roots) {
    size_t want = steps.size() - 1;
    for (const Transform* a = leaf.parent(); a && want > 0; a = a->parent())
        if (Matches(*a, steps[want - 1], SiblingsOf(*a, roots))) --want;
    return want == 0;
}

Transform* Search(const std::vector<Transform*>& level, const std::vector<Step>& steps,
                  const std::vector<Transform*>& roots) {
    for (Transform* t : level) {
        if (!Live(t) || !t->gameObject().activeSelf()) continue;  // nothing under it is showing
        if (Matches(*t, steps.back(), level) && AncestorsMatch(*t, steps, roots)) return t;
        if (Transform* found = Search(t->children(), steps, roots)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* FindWidget(const World& world, std::string_view path) {
    bool anywhere = path.substr(0, 2) == "*/";
    if (anywhere) path.remove_prefix(2);
    std::vector<Step> steps;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;
        steps.push_back(ParseStep(part));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return nullptr;  // a trailing slash names nothing
    }
    if (steps.empty()) return nullptr;
    std::vector<Transform*> roots = RootTransforms(world);
    Transform* found = anywhere ? Search(roots, steps, roots) : Walk(roots, steps, 0);
    if (!found || !found->gameObject().activeInHierarchy()) return nullptr;
    return &found->gameObject();
}

}  // namespace engine
