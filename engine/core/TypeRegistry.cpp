#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& t = tables();
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    const TypeInfo* p = owned.get();
    t.byType[p->type] = p;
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

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : tables().byName) out.push_back(info.get());
    return out;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
