#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

// The names of an enum's values, registered once with ENGINE_REGISTER_ENUM, so text never drifts from code.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::string> names;
    std::vector<int64_t> values;

    // The first name registered for the value, or null.
    const std::string* NameOf(int64_t value) const;
    // Exact, case-sensitive match of a registered name.
    bool Parse(std::string_view text, int64_t& out) const;
};

class EnumRegistry {
public:
    // `names` is the comma-separated list of value names, in the order of `values`.
    static const EnumInfo& Add(std::type_index type, std::string name, std::string_view names,
                               std::vector<int64_t> values);
    static const EnumInfo* Find(std::type_index type);

    template <class E>
    static const EnumInfo& Register(std::string name, std::string_view names,
                                    std::initializer_list<E> values) {
        std::vector<int64_t> v;
        for (E e : values)
            v.push_back(static_cast<int64_t>(e));
        return Add(typeid(E), std::move(name), names, std::move(v));
    }
};

// The value's registered name; a value without one (or an unregistered enum) gives its number as text.
template <class E>
std::string EnumName(E value) {
    static_assert(std::is_enum_v<E>);
    auto n = static_cast<int64_t>(value);
    if (const EnumInfo* info = EnumRegistry::Find(typeid(E)))
        if (const std::string* name = info->NameOf(n)) return *name;
    return std::to_string(n);
}

// Reads a value by its registered name; false (out untouched) when the name is unknown.
template <class E>
bool EnumParse(std::string_view text, E& out) {
    static_assert(std::is_enum_v<E>);
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    int64_t v = 0;
    if (!info || !info->Parse(text, v)) return false;
    out = static_cast<E>(v);
    return true;
}

// The registered values in registration order.
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    if (const EnumInfo* info = EnumRegistry::Find(typeid(E)))
        for (int64_t v : info->values)
            out.push_back(static_cast<E>(v));
    return out;
}

}  // namespace engine

// Registers the names of an enum's values; put it in a .cpp, in any namespace:
//   ENGINE_REGISTER_ENUM(Elements, Normal, Fire, Water, Wood, Rock);
// Values keep the numbers given in the enum's definition.
#define ENGINE_REGISTER_ENUM(Type, ...)                                                                   \
    static const ::engine::EnumInfo& ENGINE_CONCAT(engine_enum_reg_, __COUNTER__) [[maybe_unused]] = [] { \
        using enum Type;                                                                                  \
        return ::engine::EnumRegistry::Register<Type>(#Type, #__VA_ARGS__, {__VA_ARGS__});                \
    }()
