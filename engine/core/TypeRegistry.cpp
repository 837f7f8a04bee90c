#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    // Answers of OrderOf by the address of the type's info object, so a component added each frame costs no
    // name hashing; dropped whenever a type registers.
    std::unordered_map<const std::type_info*, int> orderByInfo;
};
Tables& tables() {
    static Tables t;
    return t;
}

std::string Demangled(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}
}  // namespace

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& t = tables();
    // Content and logs name types by their registered name, so a name keeps its first type; the by-type
    // table keeps pointing at the info it already holds.
    if (auto it = t.byName.find(info.name); it != t.byName.end()) {
        const TypeInfo& first = *it->second;
        if (first.type != info.type)
            Log::Error("Component name '" + info.name + "' is taken by " + Demangled(first.type) + "; " +
                       Demangled(info.type) + " is not registered");
        return first;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    const TypeInfo* p = owned.get();
    t.byType[p->type] = p;
    t.orderByInfo.clear();
    t.byName[p->name] = std::move(owned);
    return *p;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

int TypeRegistry::OrderOf(std::type_index type) {
    const TypeInfo* info = Find(type);
    return info ? info->executionOrder : 0;
}

int TypeRegistry::OrderOf(const std::type_info& type) {
    auto& known = tables().orderByInfo;
    auto it = known.find(&type);
    if (it == known.end()) it = known.emplace(&type, OrderOf(std::type_index(type))).first;
    return it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : tables().byName)
        out.push_back(info.get());
    return out;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return info->name;
    std::string name = Demangled(type);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
