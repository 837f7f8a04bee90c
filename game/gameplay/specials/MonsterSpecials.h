#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/specials/MonsterSpecial.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Mirafen {

// The charging family: particles build up for two seconds, then the pillar blast and a camera shake.
class Monster3Special : public MonsterSpecial {
public:
    void LaunchCharge() override;

    engine::Ref<engine::ParticleSystem> charge;
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> glow;
    engine::Ref<engine::ParticleSystem> sphere;
    engine::Ref<engine::ParticleSystem> orb;
    engine::Ref<engine::ParticleSystem> aura;
    engine::Ref<engine::ParticleSystem> pillarBlast;
};

// The same timeline and fields as Monster3Special, for the species that share its look.
class Monster54Special : public Monster3Special {};

// Charges like Monster3Special, then throws an energy ball at targetSpot, which explodes on arrival.
class Monster4Special : public MonsterSpecial {
public:
    void LaunchCharge() override;

    engine::Ref<engine::ParticleSystem> charge;
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> glow;
    engine::Ref<engine::ParticleSystem> sphere;
    engine::Ref<engine::ParticleSystem> orb;
    engine::Ref<engine::ParticleSystem> aura;
    engine::Ref<engine::ParticleSystem> pillarBlast;
    engine::Ref<engine::ParticleSystem> explosion;
    engine::Ref<engine::Transform> genkidama;
    engine::Ref<engine::Transform> targetSpot;
};

// A quick charge and a blast after `timer` seconds.
class Monster30Special : public MonsterSpecial {
public:
    void LaunchCharge() override;

    engine::Ref<engine::ParticleSystem> charge;
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> glow;
    engine::Ref<engine::ParticleSystem> aura;
    engine::Ref<engine::ParticleSystem> pillarBlast;
    float timer = 2.1f;
};

// A marked floor area, a jump with a small shake, then the landing splash.
class Monster50Special : public MonsterSpecial {
public:
    void LaunchCharge() override;

    engine::Ref<engine::ParticleSystem> floorArea;
    engine::Ref<engine::ParticleSystem> jump;
    engine::Ref<engine::ParticleSystem> splash;
};

// One particle system switched on and played at `timer` seconds after the launch, with a camera shake.
// The shake takes shakeDuration as its strength and shakeStrength as its duration: effect lists are
// authored for that order.
struct TimedEffect {
    engine::Ref<engine::ParticleSystem> effect;
    float timer = 0;
    float shakeDuration = 0;
    float shakeStrength = 0;
};

// A list of timed effects, each on its own delay.
class MonsterGenericSpecial : public MonsterSpecial {
public:
    void LaunchCharge() override;

    std::vector<TimedEffect> effects;
};

}  // namespace Mirafen
