/*
 * Keeps a table from method name to the component types that registered it, and calls those
 * methods on the components of an object. RegisterMethod fills the table; HasMethod and SendMethod
 * look a name up in it and let Resolve pick one entry per component. A component thus gets at most
 * one call per send, even if both its own type and a base registered the name.
 */
#include "engine/anim/Methods.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::anim {
namespace {
struct Entry {
    std::type_index type;
    bool (*matches)(const Component&);
    MethodInvoker invoke;
};

// Built on first use, so a registration that runs during static initialisation finds a constructed
// map whichever .cpp comes first. std::less<> lets a string_view be looked up without making a
// string.
std::map<std::string, std::vector<Entry>, std::less<>>& registry() {
    static std::map<std::string, std::vector<Entry>, std::less<>> r;
    return r;
}

// The entry for the component's own type wins over one for a base type; among bases, the first registered.
const Entry* Resolve(const std::vector<Entry>& entries, const Component& c) {
    std::type_index dynamicType = typeid(c);
    for (const Entry& e : entries)
        if (e.type == dynamicType) return &e;
    for (const Entry& e : entries)
        if (e.matches(c)) return &e;
    return nullptr;
}
}  // namespace

bool RegisterMethod(std::type_index type, std::string name, bool (*matches)(const Component&),
                    MethodInvoker invoker) {
    auto& entries = registry()[name];
    for (const Entry& e : entries)
        if (e.type == type) {
            Log::Warning("Method '" + name + "' of " + TypeRegistry::NameOf(type) +
                         " is registered twice; the first "
                         "registration is kept");
            return false;
        }
    entries.push_back(Entry{type, matches, std::move(invoker)});
    return true;
}

bool HasMethod(const Component& c, std::string_view name) {
    auto it = registry().find(name);
    return it != registry().end() && Resolve(it->second, c) != nullptr;
}

int SendMethod(GameObject& target, std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) return 0;
    const std::vector<Entry>& entries = it->second;
    auto life = target.life();
    int calls = 0;
    // By index: a method may add components to the object.
    for (size_t i = 0; i < target.components().size() && life->ptr; ++i) {
        Component* c = target.components()[i].get();
        if (!c->alive()) continue;
        const Entry* e = Resolve(entries, *c);
        if (!e) continue;
        // Counted before the call, so a method that throws still counts.
        ++calls;
        target.world().SafeCall(*c, "animation event", [&] { e->invoke(*c); });
    }
    return calls;
}

}  // namespace engine::anim
