#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// How AddForce applies its vector: Force acts over the next fixed step (one call is an impulse of
// force x 0.02 s), Impulse changes the momentum at once.
enum class ForceMode2D { Force, Impulse };

// Dynamic bodies move under gravity and forces; kinematic ones only by their velocity; static ones stay.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Settings of the current world's 2D simulation. Each body lives in its own object's parent space: a body
// on a UI object moves its anchored position (parent rect units), any other body its local x and y. Bodies
// have no shapes: they move under gravity and forces and never touch each other.
class Physics2D {
public:
    // In body units per second squared.
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    // Body units in one simulated metre. The solver moves a body at most 2 m per step, so this bounds a
    // body's speed to 100 m/s (at 100 units per metre, 10000 units/s).
    static float unitsPerMeter();
    static void SetUnitsPerMeter(float units);
    // Fixed steps the current world's 2D simulation has run.
    static uint64_t steps();

    static constexpr float kDefaultUnitsPerMeter = 100.f;
};

}  // namespace engine
