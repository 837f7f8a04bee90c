#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class Outline;
class LookAtConstraint;

// Per-world lists of the active and enabled scene-side render components, so the backend and the late
// phase iterate them without walking the tree. Components add themselves on enable and leave on disable.
// Cameras keep creation order; the other lists are unordered.
//
// Its end-of-frame phase runs after every late update: look-at constraints first, then particle simulation
// and trail recording, so both see the frame's final placements.
class RenderRegistry : public Service {
public:
    RenderRegistry() = default;
    ~RenderRegistry() override;

    static RenderRegistry& Of(World& world);
    // The registry of the current world, or null when nothing registered yet.
    static RenderRegistry* FindCurrent();

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<Outline*>& outlines() const { return outlines_; }
    const std::vector<LookAtConstraint*>& constraints() const { return constraints_; }

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l) { AddUnordered(lights_, l); }
    void Remove(Light* l) { RemoveUnordered(lights_, l); }
    void Add(Renderer* r) { AddUnordered(renderers_, r); }
    void Remove(Renderer* r) { RemoveUnordered(renderers_, r); }
    void Add(ParticleSystem* p) { AddUnordered(particleSystems_, p); }
    void Remove(ParticleSystem* p) { RemoveUnordered(particleSystems_, p); }
    void Add(TrailRenderer* t) { AddUnordered(trails_, t); }
    void Remove(TrailRenderer* t) { RemoveUnordered(trails_, t); }
    void Add(Outline* o) { AddUnordered(outlines_, o); }
    void Remove(Outline* o) { RemoveUnordered(outlines_, o); }
    void Add(LookAtConstraint* c) { AddUnordered(constraints_, c); }
    void Remove(LookAtConstraint* c) { RemoveUnordered(constraints_, c); }

    // The late work of a frame; the phase calls it, tests may too.
    void LateTick();

private:
    template <class T>
    static void AddUnordered(std::vector<T*>& list, T* item) {
        for (T* x : list)
            if (x == item) return;
        list.push_back(item);
    }
    template <class T>
    static void RemoveUnordered(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    }

    World* world_ = nullptr;
    int phaseId_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
    std::vector<Outline*> outlines_;
    std::vector<LookAtConstraint*> constraints_;
    bool ticking_ = false;
};

}  // namespace engine
