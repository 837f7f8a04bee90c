/*
 * Gives a world its registry, ties it to the end-of-frame phase and runs the late pass over the
 * listed components. Of() hooks the phase on first use, so LateTick then comes with the frame
 * without a call from elsewhere.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/LookAtConstraint.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

RenderRegistry::~RenderRegistry() {
    // The phase's lambda holds a reference to this registry, so it has to go before the registry
    // does.
    if (world_ && phaseId_) world_->RemovePhase(phaseId_);
}

RenderRegistry& RenderRegistry::Of(World& world) {
    RenderRegistry& r = world.GetService<RenderRegistry>();
    // world_ doubles as the hooked flag: later calls add no second phase.
    if (!r.world_) {
        r.world_ = &world;
        r.phaseId_ = world.AddPhase(Phase::EndOfFrame, PhaseRank::Scene, [&r] { r.LateTick(); });
    }
    return r;
}

RenderRegistry* RenderRegistry::FindCurrent() {
    if (!World::Exists()) return nullptr;
    return World::Current().FindService<RenderRegistry>();
}

void RenderRegistry::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) return;
    // Instance ids grow with creation, so this keeps cameras in creation order whatever the enable order.
    auto pos = std::upper_bound(cameras_.begin(), cameras_.end(), c, [](const Camera* a, const Camera* b) {
        // With ids 3 and 7 listed, a camera with id 5 lands between them.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    cameras_.insert(pos, c);
}

void RenderRegistry::Remove(Camera* c) {
    auto it = std::find(cameras_.begin(), cameras_.end(), c);
    if (it != cameras_.end()) cameras_.erase(it);
}

void RenderRegistry::LateTick() {
    // A call made from inside a component's own tick returns here instead of starting a nested
    // pass.
    if (ticking_) return;
    ticking_ = true;
    for (LookAtConstraint* c : constraints_)
        c->Apply();
    for (ParticleSystem* p : particleSystems_)
        p->Tick();
    for (TrailRenderer* t : trails_)
        t->Tick();
    ticking_ = false;
}

}  // namespace engine
