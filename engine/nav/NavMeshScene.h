#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;

// Internal to engine/nav. The world's Detour mesh and query, and the enabled agents, moved in the agents
// phase.
class NavMeshScene : public Service {
public:
    // How far from the mesh an agent may stand, and a destination may lie, to be taken onto it.
    static constexpr float kPlaceReach = 2.f;
    static constexpr float kDestinationReach = 5.f;
    static constexpr int kMaxPolys = 512;
    static constexpr int kMaxCorners = 128;

    NavMeshScene();
    ~NavMeshScene() override;
    static NavMeshScene& Of(World& world);

    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, uint64_t owner);
    void Clear();
    uint64_t owner() const { return owner_; }
    bool built() const { return mesh_ != nullptr; }
    // Bumped by every build and clear; agents re-place themselves when it changes.
    uint64_t version() const { return version_; }

    // The nearest point of the mesh within a box of the given half size.
    bool Nearest(const Vector3& point, const Vector3& halfExtents, int areaMask, Vector3& out,
                 dtPolyRef* ref = nullptr) const;
    // Straight path corners from start (on the mesh) toward target; partial when the target is out of reach.
    // target comes back moved onto the mesh.
    bool FindPath(const Vector3& start, Vector3& target, std::vector<Vector3>& corners, bool& partial);

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

private:
    void Tick();

    World* world_ = nullptr;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    uint64_t owner_ = 0;
    uint64_t version_ = 1;
    std::vector<NavMeshAgent*> agents_;
    std::vector<dtPolyRef> polys_;
    std::vector<float> straight_;
};

}  // namespace engine
