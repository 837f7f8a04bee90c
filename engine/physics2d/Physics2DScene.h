#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"

class b2World;

namespace engine {

class Rigidbody2D;

// Internal to engine/physics2d. One Box2D world per engine world: the simulated bodies in the order they
// came, stepped on the world's fixed step.
class Physics2DScene : public Service {
public:
    Physics2DScene();
    ~Physics2DScene() override;

    // The world's scene, created and hooked into the fixed step on first use.
    static Physics2DScene& Of(World& world);

    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);
    // Sync gameplay's moves, simulate one fixed step, write the bodies back.
    void Step();

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g);
    float unitsPerMeter() const { return unitsPerMeter_; }
    void SetUnitsPerMeter(float units);
    uint64_t steps() const { return steps_; }

private:
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    Vector2 gravity_{0, -9.81f};
    float unitsPerMeter_ = 100.f;
    uint64_t steps_ = 0;
    bool hooked_ = false;
};

}  // namespace engine
