/*
 * Moves an object along the corners found by NavMeshScene::FindPath, whenever the scene ticks it.
 * position_ is the agent's own place on the mesh, and the transform is written from it. Two stored
 * counters tell when that place is out of date: writtenChange_ differs once other code has moved
 * the object, and placedVersion_ once the mesh has changed. Place then snaps to the mesh again and
 * FindPath starts anew from requested_. Code here that writes the transform must record its change
 * count afterwards, or the next Tick takes it for an outside move.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshScene.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent, 0);

namespace {
// std::max would let NaN through, so NaN keeps the old value; -2 becomes 0.
float Checked(float value, float fallback) {
    return std::isnan(value) ? fallback : std::max(value, 0.f);
}

std::string Where(const Vector3& p) {
    // Appended, not prefixed: GCC 12 misreads a literal + temporary as an overlapping copy.
    std::string out(1, '(');
    out.append(FormatNumber(p.x)).append(", ").append(FormatNumber(p.y)).append(", ");
    return out.append(FormatNumber(p.z)).append(")");
}
}  // namespace

NavMeshAgent::NavMeshAgent() {
    corners_.reserve(NavMeshScene::kMaxCorners);
    tail_.reserve(NavMeshScene::kMaxCorners);
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = Checked(speed, speed_);
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    angularSpeed_ = Checked(degreesPerSecond, angularSpeed_);
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = Checked(acceleration, acceleration_);
}
void NavMeshAgent::SetStoppingDistance(float distance) {
    stoppingDistance_ = Checked(distance, stoppingDistance_);
}

// ---- lifecycle ----

void NavMeshAgent::OnEnable() {
    // Joined early by a use from another component's hook: joins afresh from where the object now is.
    if (scene_) scene_->Remove(*this);
    Join();
}

// May be true for a disabled agent that joined at an earlier use, which is why SetDestination and
// Warp test isActiveAndEnabled() as well.
bool NavMeshAgent::Joined() {
    // Another component's creation hook may use the agent before the agent's own enable hook has run in the
    // same load: it joins the mesh at that first use.
    if (!scene_ && isActiveAndEnabled()) Join();
    return scene_ != nullptr;
}

void NavMeshAgent::Join() {
    if (scene_) return;
    NavMeshScene::Of(gameObject().world()).Add(*this);
    velocity_ = Vec3::zero;
    currentSpeed_ = 0;
    bool warped = pendingWarp_;
    pendingWarp_ = false;
    Place(warped ? warpTo_ : transform().position());
    if (warped) {
        ResetPath();
        if (placed_) transform().SetPosition(position_);
    } else if (hasDestination_) {
        // It keeps its last destination.
        if (!placed_ || !FindPath()) hasPath_ = false;
    }
    writtenChange_ = transform().changeCount();
}

void NavMeshAgent::OnDisable() {
    if (scene_) scene_->Remove(*this);
    velocity_ = Vec3::zero;
    currentSpeed_ = 0;
}

// Notes the mesh version even when nothing is in reach, so Tick does not search again each frame
// but waits for a new mesh or a move. On failure position_ keeps its old value.
bool NavMeshAgent::Place(const Vector3& at) {
    if (!scene_) return placed_ = false;
    placedVersion_ = scene_->version();
    Vector3 onMesh;
    float reach = NavMeshScene::kPlaceReach;
    placed_ = scene_->Nearest(at, Vector3(reach, reach, reach), NavMesh::AllAreas, onMesh);
    if (placed_) position_ = onMesh;
    return placed_;
}

bool NavMeshAgent::isOnNavMesh() const {
    const_cast<NavMeshAgent*>(this)->Joined();
    return scene_ && placed_ && placedVersion_ == scene_->version();
}

// ---- paths ----

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Joined() || !isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent on '" + gameObject().name() +
                     "': SetDestination on a disabled agent is ignored");
        return false;
    }
    if (!isOnNavMesh() || transform().changeCount() != writtenChange_) {
        writtenChange_ = transform().changeCount();
        Place(transform().position());
    }
    if (!placed_) {
        Log::Warning("NavMeshAgent on '" + gameObject().name() +
                     "': SetDestination while not on a nav mesh at " + Where(transform().position()) +
                     " is ignored");
        return false;
    }
    // The target as asked for, not the snapped point, so that a rebuilt mesh can be searched for
    // it afresh.
    requested_ = target;
    hasDestination_ = true;
    if (!FindPath()) {
        hasDestination_ = false;
        Log::Warning("NavMeshAgent on '" + gameObject().name() + "': no path to " + Where(target));
        return false;
    }
    return true;
}

bool NavMeshAgent::FindPath() {
    Vector3 end = requested_;
    if (!scene_ || !scene_->FindPath(position_, end, corners_, partial_)) {
        hasPath_ = partial_ = false;
        corners_.clear();
        tail_.clear();
        return false;
    }
    destination_ = end;
    tail_.assign(corners_.size(), 0.f);
    // Summed from the end: corners (0,0,0), (3,0,0), (3,0,4) give tails 7, 4, 0. A found path has
    // at least one corner, so size() - 1 does not wrap.
    for (size_t i = corners_.size() - 1; i > 0; --i)
        tail_[i - 1] = tail_[i] + Vec3::Distance(corners_[i - 1], corners_[i]);
    nextCorner_ = 1;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = hasPath_ = partial_ = false;
    corners_.clear();
    tail_.clear();
    nextCorner_ = 0;
    velocity_ = Vec3::zero;
    currentSpeed_ = 0;
}

Vector3 NavMeshAgent::destination() const {
    if (hasDestination_) return destination_;
    return placed_ ? position_ : transform().position();
}

// At (1,0,0) on the path (0,0,0), (3,0,0), (3,0,4): 2 to the next corner plus its tail of 4 is 6.
// A partial path is measured to where it ends, not to destination().
float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || nextCorner_ >= corners_.size()) return 0.f;
    return Vec3::Distance(position_, corners_[nextCorner_]) + tail_[nextCorner_];
}

// Just the length carries over into Tick; the direction comes from the path again.
void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    currentSpeed_ = glm::length(velocity);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshScene& scene = NavMeshScene::Of(gameObject().world());
    Vector3 onMesh;
    float reach = NavMeshScene::kPlaceReach;
    bool found = scene.Nearest(position, Vector3(reach, reach, reach), NavMesh::AllAreas, onMesh);
    if (!found && scene.built())
        Log::Warning("NavMeshAgent on '" + gameObject().name() + "': Warp to " + Where(position) +
                     " is off the nav mesh");
    // If the agent is disabled, the request is kept even when nothing was found, and Join searches
    // again on the mesh of that time.
    if (!Joined() || !isActiveAndEnabled()) {
        pendingWarp_ = true;
        warpTo_ = position;
        return found;
    }
    if (!found) return false;
    position_ = onMesh;
    placed_ = true;
    placedVersion_ = scene.version();
    ResetPath();
    transform().SetPosition(position_);
    writtenChange_ = transform().changeCount();
    return true;
}

// ---- moving ----

void NavMeshAgent::Tick(float dt) {
    // Joined at a first use, then disabled before its enable hook ran: it holds still.
    if (!isActiveAndEnabled()) return;
    // A rebuilt mesh, or gameplay moving the object: carry on from where the object is.
    bool moved = transform().changeCount() != writtenChange_;
    if (moved || placedVersion_ != scene_->version()) {
        writtenChange_ = transform().changeCount();
        // A moved object is placed from its transform, otherwise position_ is the start.
        // hasDestination_ survives a failure, so the next mesh gets another try.
        if (Place(moved || !placed_ ? transform().position() : position_) && hasDestination_)
            FindPath();
        else if (!placed_)
            hasPath_ = false;
    }
    if (!placed_ || !hasPath_) {
        velocity_ = Vec3::zero;
        currentSpeed_ = 0;
        return;
    }
    float travel = remainingDistance() - stoppingDistance_;
    if (travel <= 0) {
        velocity_ = Vec3::zero;
        currentSpeed_ = 0;
        return;
    }
    float wanted = isStopped_ ? 0.f : speed_;
    // sqrt(2 * a * d) is the highest speed that can still brake to a stop within d: with
    // acceleration 8 and 0.25 left, 2. From the default speed of 3.5, braking begins about 0.77
    // before the stop.
    if (autoBraking_ && acceleration_ > 0) wanted = std::min(wanted, std::sqrt(2.f * acceleration_ * travel));
    currentSpeed_ =
        acceleration_ > 0 ? Mathf::MoveTowards(currentSpeed_, wanted, acceleration_ * dt) : wanted;
    // Never past the stopping point: the last step lands on it exactly.
    float step = std::min(currentSpeed_ * dt, travel);
    // Also taken when dt is 0, before the division by dt below; currentSpeed_ stays, so motion
    // resumes at the same speed.
    if (!(step > 0)) {
        velocity_ = Vec3::zero;
        return;
    }
    Vector3 start = position_;
    // One step can pass several corners: with step 1 and a corner 0.3 away, 0.7 is left for the
    // next leg. The division by length is reached only when length exceeds step, so it is not by
    // 0.
    while (step > 0 && nextCorner_ < corners_.size()) {
        Vector3 to = corners_[nextCorner_];
        float length = Vec3::Distance(position_, to);
        if (length <= step) {
            position_ = to;
            step -= length;
            ++nextCorner_;
        } else {
            position_ += (to - position_) * (step / length);
            step = 0;
        }
    }
    velocity_ = (position_ - start) / dt;
    WriteTransform(true, dt);
}

void NavMeshAgent::WriteTransform(bool rotate, float dt) {
    Transform& t = transform();
    t.SetPosition(position_);
    // Height is left out so that a slope does not pitch the object; the length test keeps a purely
    // vertical move from normalizing a zero vector.
    Vector3 flat(velocity_.x, 0, velocity_.z);
    if (rotate && updateRotation_ && glm::length(flat) > 1e-4f)
        t.SetRotation(
            Quat::RotateTowards(t.rotation(), Quat::LookRotation(glm::normalize(flat)), angularSpeed_ * dt));
    writtenChange_ = t.changeCount();
}

}  // namespace engine
