#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// How the walkable surface is voxelised; the agent values decide where agents fit.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;    // highest step
    float agentSlope = 45.f;    // steepest walkable slope, degrees
    float cellSize = 0.25f;     // horizontal voxel size
    float cellHeight = 0.05f;   // vertical voxel size: the surface lies up to this much above the ground
    float minRegionArea = 2.f;  // smaller isolated islands (square metres) are dropped
};

// A box in world space: position, full size and rotation.
struct NavMeshBox {
    Vector3 center{0};
    Vector3 size{1};
    Quaternion rotation{1, 0, 0, 0};
};

// What a nav mesh is built from: walkable triangles (either winding; the slope limit applies), solid
// triangles that block without being walked on, and obstacle boxes whose footprint is cut out of the walkable
// area.
class NavMeshGeometry {
public:
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                      const Matrix4x4& toWorld = Matrix4x4(1), bool walkable = true);
    // A flat walkable rectangle in the x-z plane.
    void AddGround(const Vector3& center, const Vector2& size);
    // A box whose top is walkable (a platform, a step); its sides and bottom block.
    void AddWalkableBox(const NavMeshBox& box);
    void AddObstacle(const NavMeshBox& box);
    // The colliders under root (active, enabled, not triggers) marked by NavMeshSource components: walkable
    // meshes and boxes, and obstacles (boxes as they are, other shapes by their bounds).
    void AddColliders(GameObject& root);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<uint8_t>& walkable() const { return walkable_; }  // one per triangle
    const std::vector<NavMeshBox>& obstacles() const { return obstacles_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<uint8_t> walkable_;
    std::vector<NavMeshBox> obstacles_;
};

struct NavMeshHit {
    Vector3 position{0};
    float distance = Mathf::Infinity;
    int mask = 0;  // the area bit of the surface found
    bool hit = false;
};

// The current world's navigation mesh: one per world, built by the map that is loaded, rebuilt when the next
// map is. Agents find their paths on it.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 1;

    // Replaces the current mesh; false (with a log line) when nothing walkable comes of the geometry, which
    // leaves the world without a mesh.
    static bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool built();
    // The nearest point of the mesh within maxDistance of point.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit,
                               int areaMask = AllAreas);
    // The corners of the shortest path (start and end included); false when either end is off the mesh. A
    // partial path ends at the reachable point nearest to target.
    static bool CalculatePath(const Vector3& source, const Vector3& target, std::vector<Vector3>& corners);
};

}  // namespace engine
