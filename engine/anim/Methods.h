#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

// Methods callable by name, as animation events call them. A component type registers each such method once
// (in its .cpp, through ENGINE_METHOD or RegisterMethod); a call by name reaches every component of an object
// that is of that type or derives from it.
using MethodInvoker = std::function<void(Component&)>;

// The invoker receives a component whose dynamic type is `type` or derives from it.
bool RegisterMethod(std::type_index type, std::string name, bool (*matches)(const Component&),
                    MethodInvoker invoker);

template <class T>
bool RegisterMethod(std::string name, void (T::*method)()) {
    return RegisterMethod(
        typeid(T), std::move(name), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
        [method](Component& c) { (static_cast<T&>(c).*method)(); });
}

// Whether the component's type (or a base of it) registered the method.
bool HasMethod(const Component& c, std::string_view name);
// Calls the method on every live component of the object that has it, in component order, each inside the
// hook boundary (an exception is logged with the component's name). Returns the number of calls.
int SendMethod(GameObject& target, std::string_view name);

}  // namespace engine::anim

// Registers Type::Method (no arguments) under the method's name. Put it in the type's .cpp.
#define ENGINE_METHOD(Type, Method)                                                     \
    static const bool ENGINE_CONCAT(engine_method_reg_, __COUNTER__) [[maybe_unused]] = \
        ::engine::anim::RegisterMethod<Type>(#Method, &Type::Method)
