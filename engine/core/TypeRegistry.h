#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// What the engine knows of a component type: its name for content and logs, its execution-order value
// (lower creates and starts first) and a factory for content loading.
struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
};

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register(std::string name, int executionOrder) {
        TypeInfo info;
        info.name = std::move(name);
        info.executionOrder = executionOrder;
        info.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.factory = [] { return std::unique_ptr<Component>(new T()); };
        return Add(std::move(info));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static int OrderOf(std::type_index type);
    // The same, remembered by the address of the type's info object.
    static int OrderOf(const std::type_info& type);
    static std::vector<const TypeInfo*> All();
    // Readable name of any type: its registered name, or the demangled C++ name without namespaces.
    static std::string NameOf(std::type_index type);

private:
    static const TypeInfo& Add(TypeInfo info);
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Registers a component type under its class name with an execution-order value. Put it in the .cpp.
#define ENGINE_REGISTER_COMPONENT(Type, order)                                                       \
    static const ::engine::TypeInfo& ENGINE_CONCAT(engine_type_reg_, __COUNTER__) [[maybe_unused]] = \
        ::engine::TypeRegistry::Register<Type>(#Type, order)
