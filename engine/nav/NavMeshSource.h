#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks the colliders of its object and of the objects below it (down to the next source) as nav mesh
// geometry.
class NavMeshSource : public Component {
public:
    enum class Role { Walkable, Obstacle, Ignore };
    Role role = Role::Walkable;
};

}  // namespace engine
