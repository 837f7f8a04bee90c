/*
 * Turns collected geometry into a Detour mesh with Recast, answers nearest-point and path queries
 * on it, and moves the joined agents. Build runs one fixed chain: triangles are voxelised,
 * filtered, cut by obstacles, shrunk by the agent radius and traced into polygons, each stage
 * working on the result of earlier ones. mesh_ and query_ are replaced together, and version_
 * rises with each change so that agents can tell their place is out of date. The scene must be
 * fetched through Of, since its first call also registers Tick with the world.
 */
#include "engine/nav/NavMeshScene.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {
namespace {

// The same bit as NavMesh::WalkableArea, so area masks work directly as Detour include flags.
constexpr unsigned short kWalkableFlag = 1;
// Cells along one side: at a cell size of 0.25 that is 1000 units.
constexpr int kLargestGrid = 4000;

// Recast's objects freed in any order of failure.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // The rcFree functions accept null, so an early return from Build frees just what was
    // allocated.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

bool Fail(const std::string& why) {
    Log::Error("NavMesh build failed: " + why);
    return false;
}

float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of points in the x-z plane (monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> pts) {
    // The chain needs the points in x order, ties by y; the first pass builds one side of the hull
    // and the second, going back, the other.
    std::sort(pts.begin(), pts.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // The <= drops repeated and in-line points too: an upright box projects its eight corners
        // onto four spots, two on each.
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // t keeps this pass from popping the finished first side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross2(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point, which is in the list already.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Cuts the box as an upright prism: its outline seen from above, over its whole height range. A
// tilted box can therefore take out more ground than it touches.
void MarkObstacle(rcContext& ctx, const NavMeshBox& box, float climb, rcCompactHeightfield& chf) {
    std::vector<Vector2> footprint;
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1 ? 0.5f : -0.5f) * box.size.x, (i & 2 ? 0.5f : -0.5f) * box.size.y,
                       (i & 4 ? 0.5f : -0.5f) * box.size.z);
        Vector3 p = box.center + box.rotation * corner;
        footprint.push_back({p.x, p.z});
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    std::vector<Vector2> hull = Hull(footprint);
    if (hull.size() < 3) return;
    std::vector<float> verts;
    for (const Vector2& p : hull)
        verts.insert(verts.end(), {p.x, lo, p.y});
    // The ground the obstacle stands on goes with it.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(hull.size()), lo - climb, hi, RC_NULL_AREA,
                         chf);
}

}  // namespace

NavMeshScene::NavMeshScene() : polys_(kMaxPolys), straight_(kMaxCorners * 3) {}

NavMeshScene::~NavMeshScene() {
    // An agent that outlives the scene must not call into it from OnDisable.
    for (NavMeshAgent* a : agents_)
        a->scene_ = nullptr;
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavMeshScene& NavMeshScene::Of(World& world) {
    NavMeshScene& s = world.GetService<NavMeshScene>();
    if (!s.world_) {
        // world_ doubles as the first-use mark: a second AddPhase would tick the agents twice a
        // frame. The lambda refers to s, so the service must stay at the same address while the
        // phase runs.
        s.world_ = &world;
        world.AddPhase(Phase::Animation, PhaseRank::Agents, [&s] { s.Tick(); });
    }
    return s;
}

// Null pointers make Nearest and FindPath fail until the next Build. The raised version_ makes
// agents look for their place again.
void NavMeshScene::Clear() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    owner_ = 0;
    ++version_;
}

bool NavMeshScene::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, uint64_t owner) {
    // Cleared before the checks, so a failed Build leaves no mesh rather than the old one.
    Clear();
    // Written as negations so that NaN fails too.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
        !(s.agentClimb >= 0) || !(s.agentSlope >= 0 && s.agentSlope < 90) || !(s.minRegionArea >= 0))
        return Fail("bad settings (sizes must be positive and the slope below 90 degrees)");
    const auto& verts = geometry.vertices();
    const auto& tris = geometry.triangles();
    if (tris.empty()) return Fail("no walkable geometry");

    std::vector<float> flat;
    flat.reserve(verts.size() * 3);
    for (const Vector3& v : verts)
        flat.insert(flat.end(), {v.x, v.y, v.z});
    // Walkable triangles count from either side: each is wound to face up before the slope test.
    const int ntris = static_cast<int>(tris.size() / 3);
    std::vector<int> wound(tris.begin(), tris.end());
    // Unwalkable by default: solid, too steep and zero-area triangles stay so, but are still
    // passed to the rasteriser.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    // The limit for the up part of a unit normal: 0.707 at the default 45 degrees, so a 30 degree
    // ramp (0.866) passes and a 60 degree one (0.5) does not.
    const float minUp = std::cos(s.agentSlope * Mathf::Deg2Rad);
    for (int t = 0; t < ntris; ++t) {
        const Vector3& a = verts[wound[t * 3]];
        const Vector3& b = verts[wound[t * 3 + 1]];
        const Vector3& c = verts[wound[t * 3 + 2]];
        Vector3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len <= 0) continue;
        if (n.y < 0) std::swap(wound[t * 3 + 1], wound[t * 3 + 2]);
        if (geometry.walkable()[t] && std::abs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // World units become cells, rounded to the strict side: height up, climb down, radius up. With
    // the defaults 2 / 0.05 gives 40, 0.4 / 0.05 gives 8 and 0.5 / 0.25 gives 2. The 1e-4 keeps
    // rounding noise just above a whole number from costing an extra cell.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are cell counts: 2 square metres at 0.25 is 32 cells. The 400 below is not
    // converted, so its real size changes with the cell size.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.cellSize * 6.f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(flat.data(), static_cast<int>(verts.size()), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > kLargestGrid || cfg.height > kLargestGrid)
        return Fail("the geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells; use a larger cell size");

    rcContext ctx(false);
    RecastParts rc;
    rc.solid = rcAllocHeightfield();
    if (!rc.solid ||
        !rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory for the height field");
    if (!rcRasterizeTriangles(&ctx, flat.data(), static_cast<int>(verts.size()), wound.data(), areas.data(),
                              ntris, *rc.solid, cfg.walkableClimb))
        return Fail("rasterising the triangles");
    // The first filter makes low steps walkable; the next two take away ledges and places without
    // headroom. They come after it so that they have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.solid);

    rc.compact = rcAllocCompactHeightfield();
    if (!rc.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.compact))
        return Fail("building the compact height field");
    // The compact field replaces it from here on. Null keeps the RecastParts destructor from
    // freeing it again.
    rcFreeHeightField(rc.solid);
    rc.solid = nullptr;
    // Obstacles are cut out before eroding, so agents keep their radius from them too.
    for (const NavMeshBox& box : geometry.obstacles())
        MarkObstacle(ctx, box, s.agentClimb, *rc.compact);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.compact))
        return Fail("eroding by the agent radius");
    // rcBuildRegions grows its regions from the distance field, so this comes before it, and after
    // the erosion that changes the walkable area.
    if (!rcBuildDistanceField(&ctx, *rc.compact)) return Fail("building the distance field");
    if (!rcBuildRegions(&ctx, *rc.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("building regions");

    rc.contours = rcAllocContourSet();
    if (!rc.contours ||
        !rcBuildContours(&ctx, *rc.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.contours))
        return Fail("building contours");
    rc.polys = rcAllocPolyMesh();
    if (!rc.polys || !rcBuildPolyMesh(&ctx, *rc.contours, cfg.maxVertsPerPoly, *rc.polys))
        return Fail("building polygons");
    rc.detail = rcAllocPolyMeshDetail();
    if (!rc.detail || !rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *rc.detail))
        return Fail("building the detail mesh");
    if (rc.polys->npolys == 0) return Fail("nothing is walkable for an agent of this size");

    // Recast only sets areas; Detour's filters go by flags.
    for (int i = 0; i < rc.polys->npolys; ++i) {
        // Read before the area is overwritten. With one area for all, travel costs the same
        // everywhere; queries pass over a polygon whose flags are 0.
        bool walkable = rc.polys->areas[i] == RC_WALKABLE_AREA;
        rc.polys->areas[i] = 0;
        rc.polys->flags[i] = walkable ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = rc.polys->verts;
    params.vertCount = rc.polys->nverts;
    params.polys = rc.polys->polys;
    params.polyAreas = rc.polys->areas;
    params.polyFlags = rc.polys->flags;
    params.polyCount = rc.polys->npolys;
    params.nvp = rc.polys->nvp;
    params.detailMeshes = rc.detail->meshes;
    params.detailVerts = rc.detail->verts;
    params.detailVertsCount = rc.detail->nverts;
    params.detailTris = rc.detail->tris;
    params.detailTriCount = rc.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("creating the Detour data");

    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds, so data is freed by hand here
    // but not when the query fails below.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return Fail("initialising the Detour mesh");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // 4096 is the search node limit; a search that runs out returns its best path so far, which
    // FindPath reports as partial.
    if (!query || dtStatusFailed(query->init(mesh, 4096))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return Fail("initialising the Detour query");
    }
    mesh_ = mesh;
    query_ = query;
    owner_ = owner;
    ++version_;
    return true;
}

// Detour gets the address of x, so Vector3 must be three floats in a row. out and ref are written
// only on success.
bool NavMeshScene::Nearest(const Vector3& point, const Vector3& halfExtents, int areaMask, Vector3& out,
                           dtPolyRef* ref) const {
    if (!query_) return false;
    dtQueryFilter filter;
    // AllAreas (-1) becomes 0xffff; a mask of 0 matches no polygon.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    dtPolyRef found = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &found, nearest)) || !found)
        return false;
    out = Vector3(nearest[0], nearest[1], nearest[2]);
    if (ref) *ref = found;
    return true;
}

bool NavMeshScene::FindPath(const Vector3& start, Vector3& target, std::vector<Vector3>& corners,
                            bool& partial) {
    corners.clear();
    partial = false;
    Vector3 from, to;
    dtPolyRef fromRef = 0, toRef = 0;
    if (!Nearest(start, Vector3(kPlaceReach, kPlaceReach, kPlaceReach), NavMesh::AllAreas, from, &fromRef))
        return false;
    if (!Nearest(target, Vector3(kDestinationReach, kDestinationReach, kDestinationReach), NavMesh::AllAreas,
                 to, &toRef))
        return false;
    // The caller gets the snapped target, even if the path then stops short of it.
    target = to;
    int count = 0;
    dtStatus status =
        query_->findPath(fromRef, toRef, &from.x, &to.x, &filter_, polys_.data(), &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // The last polygon is as near as the search got, so the path is led to the point on it closest
    // to the target instead.
    if (polys_[static_cast<size_t>(count - 1)] != toRef) {
        partial = true;
        float closest[3];
        query_->closestPointOnPoly(polys_[static_cast<size_t>(count - 1)], &to.x, closest, nullptr);
        to = Vector3(closest[0], closest[1], closest[2]);
    }
    int cornerCount = 0;
    status = query_->findStraightPath(&from.x, &to.x, polys_.data(), count, straight_.data(), nullptr,
                                      nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return false;
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(straight_[static_cast<size_t>(i * 3)], straight_[static_cast<size_t>(i * 3 + 1)],
                             straight_[static_cast<size_t>(i * 3 + 2)]);
    // A path cut short by the corner limit is partial too.
    if (glm::length(corners.back() - to) > 1e-4f) partial = true;
    return true;
}

void NavMeshScene::Add(NavMeshAgent& agent) {
    // A second entry in the list would tick the agent twice a frame.
    if (agent.scene_ == this) return;
    agent.scene_ = this;
    agents_.push_back(&agent);
}

void NavMeshScene::Remove(NavMeshAgent& agent) {
    if (agent.scene_ != this) return;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    agent.scene_ = nullptr;
}

void NavMeshScene::Tick() {
    float dt = Time::deltaTime();
    // Ticking runs no hooks, so the list holds still while it is walked.
    for (NavMeshAgent* agent : agents_)
        agent->Tick(dt);
}

}  // namespace engine
