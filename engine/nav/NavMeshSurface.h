#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Builds the world's nav mesh from the marked colliders under its object (see NavMeshSource). The map calls
// BuildNavMesh once it is instantiated; destroying the surface removes the mesh it built.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;

    bool BuildNavMesh();
    void OnDestroy() override;
};

}  // namespace engine
