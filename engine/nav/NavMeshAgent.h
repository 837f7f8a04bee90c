#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class NavMeshScene;

// Walks its object along the straight path to a destination on the world's nav mesh. The path is found when
// the destination is set, so remainingDistance is right at once; the agent moves in the agents phase of each
// frame, accelerating up to speed and braking so that it stops exactly at the stopping distance (exactly on
// the destination for 0). Agents do not avoid or push each other. Gameplay may move the transform: an enabled
// agent carries on from there; a disabled one takes the transform as it finds it when enabled again, or the
// position of a Warp made while it was disabled.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    // Degrees per second of turning toward the direction of travel.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    // Units per second squared; 0 or less changes speed at once.
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool braking) { autoBraking_ = braking; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    // A stopped agent brakes and keeps its path.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }

    // False (logged) on a disabled agent or when the destination is off the nav mesh.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh (the current position when there is none).
    Vector3 destination() const;
    // Along the path to the destination; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    // Paths are found when asked for, so none is ever pending.
    bool pathPending() const { return false; }
    bool isPathPartial() const { return partial_; }
    const std::vector<Vector3>& pathCorners() const { return corners_; }
    void ResetPath();

    bool isOnNavMesh() const;
    Vector3 velocity() const { return velocity_; }
    // Sets the speed the agent continues from (zero stops it dead, it then accelerates again).
    void SetVelocity(const Vector3& velocity);
    // Moves the agent to the nearest point of the mesh and clears its path. On a disabled agent it takes
    // effect when the agent is enabled.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshScene;
    // On the world's mesh while active and enabled, from its enable hook or its first use, whichever comes
    // first.
    void Join();
    bool Joined();
    void Tick(float dt);
    bool Place(const Vector3& at);
    bool FindPath();
    void WriteTransform(bool rotate, float dt);

    float speed_ = 3.5f;
    float angularSpeed_ = 120.f;
    float acceleration_ = 8.f;
    float stoppingDistance_ = 0.f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    NavMeshScene* scene_ = nullptr;  // set while enabled (joined)
    Vector3 position_{0};            // on the mesh
    Vector3 requested_{0};
    Vector3 destination_{0};
    std::vector<Vector3> corners_;
    std::vector<float> tail_;  // path length from each corner to the end
    size_t nextCorner_ = 0;
    Vector3 velocity_{0};
    float currentSpeed_ = 0;
    Vector3 warpTo_{0};
    uint64_t placedVersion_ = 0;
    uint64_t writtenChange_ = ~0ull;
    bool placed_ = false;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool partial_ = false;
    bool pendingWarp_ = false;
};

}  // namespace engine
