/*
 * Builds the world's nav mesh from the colliders under a surface's object, tagged with the
 * surface's instance id.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshScene.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface, 0);
ENGINE_REGISTER_COMPONENT(NavMeshSource, 0);

bool NavMeshSurface::BuildNavMesh() {
    NavMeshGeometry geometry;
    geometry.AddColliders(gameObject());
    return NavMeshScene::Of(gameObject().world()).Build(geometry, settings, GetInstanceID());
}

// A mesh that another surface has built since carries that surface's id, so it stays.
void NavMeshSurface::OnDestroy() {
    auto* scene = gameObject().world().FindService<NavMeshScene>();
    if (scene && scene->built() && scene->owner() == GetInstanceID()) scene->Clear();
}

}  // namespace engine
