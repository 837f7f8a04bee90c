#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Mirafen::Loomkit {

class MfNodeExtensions {
public:
    // A new empty object named `name` under `parent`, keeping its world position (the origin).
    static engine::GameObject* AddNode(engine::GameObject& parent, const std::string& name);

    // A new child of `parent` carrying a new T; an empty name names the child after T's type.
    template <class T>
    static T* AddNode(engine::GameObject& parent, const std::string& name = "") {
        engine::GameObject* node =
            AddNode(parent, name.empty() ? engine::TypeRegistry::NameOf(typeid(T)) : name);
        return node->AddComponent<T>();
    }
};

}  // namespace Mirafen::Loomkit
