/*
 * Collects world-space triangles and obstacle boxes from meshes, grounds and colliders, and hands
 * them to the current world's NavMeshScene, which builds the mesh and answers the queries. The
 * geometry only gathers: it judges no slope, and adding to it after a Build changes nothing until
 * the next Build. The static NavMesh calls keep no state of their own; they fetch the scene on
 * every call, so they act on whichever world is current then.
 */
#include "engine/nav/NavMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshScene.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"

namespace engine {

namespace {
NavMeshScene& Scene() {
    return NavMeshScene::Of(World::Current());
}

// The 12 triangles of a unit box around the origin by face, top first; corner i has x, y, z from bits 0,
// 1, 2.
constexpr int kBoxTriangles[] = {
    2, 6, 7, 2, 7, 3,  // top (+y)
    0, 1, 5, 0, 5, 4,  // bottom
    0, 4, 6, 0, 6, 2,  // -x
    1, 3, 7, 1, 7, 5,  // +x
    0, 2, 3, 0, 3, 1,  // -z
    4, 5, 7, 4, 7, 6,  // +z
};

// Read right to left: the unit box is scaled, then rotated, then moved, so size runs along the
// box's own axes.
Matrix4x4 BoxMatrix(const NavMeshBox& box) {
    return glm::translate(Matrix4x4(1), box.center) * glm::mat4_cast(box.rotation) *
           glm::scale(Matrix4x4(1), box.size);
}

// The nearest NavMeshSource going up wins, so a child can override its parent. The walk ends after
// root, so a source above root has no say, and an unmarked object is ignored.
NavMeshSource::Role RoleOf(const GameObject& go, const GameObject& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (auto* source = t->gameObject().GetComponent<NavMeshSource>()) return source->role;
        if (&t->gameObject() == &root) break;
    }
    return NavMeshSource::Role::Ignore;
}
}  // namespace

// ---- geometry ----

void NavMeshGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                   const Matrix4x4& toWorld, bool walkable) {
    // Callers' indices count from 0 in their own vertex list; with 10 vertices already stored,
    // their index 2 becomes 12.
    int base = static_cast<int>(vertices_.size());
    for (const Vector3& v : vertices)
        vertices_.push_back(Vector3(toWorld * Vector4(v, 1)));
    int dropped = 0;
    // Stops before a leftover of one or two indices; the log counts that as one more dropped
    // triangle.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            if (triangles[i + k] < 0 || triangles[i + k] >= static_cast<int>(vertices.size())) ok = false;
        if (!ok) {
            ++dropped;
            continue;
        }
        for (size_t k = 0; k < 3; ++k)
            triangles_.push_back(base + triangles[i + k]);
        // Pushed just for kept triangles, so entry t belongs to indices 3t to 3t + 2, as
        // NavMeshScene::Build reads it.
        walkable_.push_back(walkable ? 1 : 0);
    }
    if (dropped > 0 || triangles.size() % 3 != 0)
        Log::Error("NavMeshGeometry: " + std::to_string(dropped + (triangles.size() % 3 != 0 ? 1 : 0)) +
                   " triangles with bad indices dropped");
}

void NavMeshGeometry::AddGround(const Vector3& center, const Vector2& size) {
    float x = size.x * 0.5f, z = size.y * 0.5f;
    AddTriangles({center + Vector3(-x, 0, -z), center + Vector3(-x, 0, z), center + Vector3(x, 0, z),
                  center + Vector3(x, 0, -z)},
                 {0, 1, 2, 0, 2, 3});
}

void NavMeshGeometry::AddWalkableBox(const NavMeshBox& box) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    // The first six indices are the top face. The corners are stored a second time for the rest,
    // as AddTriangles takes one walkable value per call.
    std::vector<int> top(kBoxTriangles, kBoxTriangles + 6);
    std::vector<int> rest(kBoxTriangles + 6, kBoxTriangles + 36);
    Matrix4x4 m = BoxMatrix(box);
    AddTriangles(corners, top, m, true);
    AddTriangles(corners, rest, m, false);
}

void NavMeshGeometry::AddObstacle(const NavMeshBox& box) {
    obstacles_.push_back(box);
}

void NavMeshGeometry::AddColliders(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        GameObject& go = c->gameObject();
        NavMeshSource::Role role = RoleOf(go, root);
        if (role == NavMeshSource::Role::Ignore) continue;
        const Transform& t = go.transform();
        auto* box = dynamic_cast<BoxCollider*>(c);
        NavMeshBox oriented;
        if (box) {
            oriented.center = t.TransformPoint(box->center());
            // abs undoes mirroring: size 2 under scale -1.5 gives 3, not -3.
            oriented.size = glm::abs(box->size() * t.lossyScale());
            oriented.rotation = t.rotation();
        }
        if (role == NavMeshSource::Role::Obstacle) {
            if (box) {
                AddObstacle(oriented);
            } else if (dynamic_cast<PlaneCollider*>(c)) {
                Log::Warning("NavMesh: the endless PlaneCollider of '" + go.name() +
                             "' cannot be an obstacle");
            } else {
                Bounds b = c->bounds();
                AddObstacle({b.center, b.size(), Quaternion(1, 0, 0, 0)});
            }
        } else if (box) {
            AddWalkableBox(oriented);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            // The mesh's center offset is in local space, so it is applied before the object's own
            // transform.
            AddTriangles(mesh->vertices(), mesh->triangles(),
                         t.localToWorldMatrix() * glm::translate(Matrix4x4(1), mesh->center()));
        } else {
            Log::Warning("NavMesh: " + c->typeName() + " of '" + go.name() +
                         "' cannot be walkable ground; use a MeshCollider or a BoxCollider");
        }
    }
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    triangles_.clear();
    walkable_.clear();
    obstacles_.clear();
}

// ---- the world's mesh ----

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    return Scene().Build(geometry, settings, 0);
}

void NavMesh::Clear() {
    Scene().Clear();
}

bool NavMesh::built() {
    return Scene().built();
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!(maxDistance > 0)) return false;
    Vector3 found;
    if (!Scene().Nearest(point, Vector3(maxDistance), areaMask, found)) return false;
    // Nearest searches a box, whose corners lie beyond maxDistance: with 1, a point offset by (1,
    // 0, 1) is 1.41 away and is refused here.
    float distance = Vec3::Distance(point, found);
    if (distance > maxDistance) return false;
    hit.position = found;
    hit.distance = distance;
    hit.mask = WalkableArea;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, std::vector<Vector3>& corners) {
    bool partial = false;
    // FindPath moves its target onto the mesh, so it gets a copy. The partial flag is dropped: a
    // path that stops short still returns true.
    Vector3 end = target;
    return Scene().FindPath(source, end, corners, partial);
}

}  // namespace engine
