#include "game/gameplay/specials/MonsterSpecials.h"

#include "engine/anim/Methods.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MonsterSpecial, 0);
ENGINE_REGISTER_COMPONENT(Monster3Special, 0);
ENGINE_REGISTER_COMPONENT(Monster54Special, 0);
ENGINE_REGISTER_COMPONENT(Monster4Special, 0);
ENGINE_REGISTER_COMPONENT(Monster30Special, 0);
ENGINE_REGISTER_COMPONENT(Monster50Special, 0);
ENGINE_REGISTER_COMPONENT(MonsterGenericSpecial, 0);

ENGINE_REFLECT(MonsterSpecial);
// A clip on the effect's own object can start it from an animation event.
ENGINE_METHOD(MonsterSpecial, LaunchCharge);

ENGINE_REFLECT(Monster3Special, ENGINE_BASE(MonsterSpecial), ENGINE_FIELD(charge), ENGINE_FIELD(dust),
               ENGINE_FIELD(glow), ENGINE_FIELD(sphere), ENGINE_FIELD(orb), ENGINE_FIELD(aura),
               ENGINE_FIELD(pillarBlast));
ENGINE_REFLECT(Monster54Special, ENGINE_BASE(Monster3Special));
ENGINE_REFLECT(Monster4Special, ENGINE_BASE(MonsterSpecial), ENGINE_FIELD(charge), ENGINE_FIELD(dust),
               ENGINE_FIELD(glow), ENGINE_FIELD(sphere), ENGINE_FIELD(orb), ENGINE_FIELD(aura),
               ENGINE_FIELD(pillarBlast), ENGINE_FIELD(explosion), ENGINE_FIELD(genkidama),
               ENGINE_FIELD(targetSpot));
ENGINE_REFLECT(Monster30Special, ENGINE_BASE(MonsterSpecial), ENGINE_FIELD(charge), ENGINE_FIELD(dust),
               ENGINE_FIELD(glow), ENGINE_FIELD(aura), ENGINE_FIELD(pillarBlast), ENGINE_FIELD(timer));
ENGINE_REFLECT(Monster50Special, ENGINE_BASE(MonsterSpecial), ENGINE_FIELD(floorArea), ENGINE_FIELD(jump),
               ENGINE_FIELD(splash));
ENGINE_REFLECT(TimedEffect, ENGINE_FIELD(effect), ENGINE_FIELD(timer), ENGINE_FIELD(shakeDuration),
               ENGINE_FIELD(shakeStrength));
ENGINE_REFLECT(MonsterGenericSpecial, ENGINE_BASE(MonsterSpecial), ENGINE_FIELD(effects));

namespace {
using engine::ParticleSystem;
using System = engine::Ref<ParticleSystem>;

void SetRate(ParticleSystem& ps, float rate) {
    ps.emission().rateOverTime = rate;
}

void SetStartSize(ParticleSystem& ps, float size) {
    ps.main().startSize = engine::MinMaxFloat(size);
}

void SetOn(const System& ps, bool on) {
    if (ps) ps->gameObject().SetActive(on);
}

void SetOn(const engine::Ref<engine::Transform>& t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

void PlayOn(const System& ps) {
    if (!ps) return;
    ps->gameObject().SetActive(true);
    ps->Play();
}

void ShakeCamera(float strength, float duration) {
    if (Cam* cam = Loomkit::MFBehaviour::CAM) cam->Shake(strength, duration);
}

// A linear ramp from 0 on one property of a system. The tween is filed under the system, so it stops when
// the effect (and the system with it) goes away.
engine::tween::Tween Ramp(const System& ref, float to, float duration, void (*set)(ParticleSystem&, float)) {
    ParticleSystem* ps = ref.get();
    if (!ps) return {};
    return engine::tween::FromTo(0.f, to, duration, [ps, set](float v) { set(*ps, v); })
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(ps);
}

// The charge of the charging family: rates and sizes start from nothing, then ramp; the aura comes on when
// the charge ramp ends. No orb: pass an empty reference.
void Charge(const System& charge, const System& dust, const System& glow, const System& orb,
            const System& aura, float chargeDuration) {
    if (charge) SetRate(*charge, 0);
    if (dust) SetRate(*dust, 0);
    if (glow) SetStartSize(*glow, 0);
    if (orb) SetStartSize(*orb, 0);
    Ramp(glow, 8, 1, SetStartSize);
    Ramp(dust, 70, 2, SetRate);
    engine::tween::Tween chargeRamp = Ramp(charge, 80, chargeDuration, SetRate);
    if (chargeRamp) chargeRamp.OnComplete([aura] { SetOn(aura, true); });
    Ramp(orb, 0.25f, 1, SetStartSize);
}

// The charging family's blast: the charge goes out and the pillar comes up.
void Blast(const System& sphere, const System& charge, const System& aura, const System& pillarBlast) {
    SetOn(sphere, false);
    SetOn(charge, false);
    SetOn(aura, false);
    SetOn(pillarBlast, true);
}
// The whole reference timeline: the charge, then at 2 s the blast with its shake.
void ChargeThenBlast(Loomkit::MFBehaviour& owner, const System& charge, const System& dust,
                     const System& glow, const System& sphere, const System& orb, const System& aura,
                     const System& pillarBlast) {
    Charge(charge, dust, glow, orb, aura, 1);
    owner.InvokeCallback(
        2,
        [sphere, charge, aura, pillarBlast] {
            Blast(sphere, charge, aura, pillarBlast);
            ShakeCamera(1, 0.35f);
        },
        false);
}
}  // namespace

void Monster3Special::LaunchCharge() {
    ChargeThenBlast(*this, charge, dust, glow, sphere, orb, aura, pillarBlast);
}

void Monster4Special::LaunchCharge() {
    Charge(charge, dust, glow, orb, aura, 1);
    InvokeCallback(
        2,
        [this] {
            Blast(sphere, charge, aura, pillarBlast);
            if (!genkidama) return;
            SetOn(genkidama, true);
            engine::Vector3 to = targetSpot ? targetSpot->position() : genkidama->position();
            // Filed under the ball: it dies with the effect's tree.
            engine::tween::Move(*genkidama, to, 0.25f).OnComplete([this] {
                PlayOn(explosion);
                SetOn(genkidama, false);
                ShakeCamera(1, 0.35f);
            });
        },
        false);
}

void Monster30Special::LaunchCharge() {
    Charge(charge, dust, glow, System(), aura, 0.35f);
    InvokeCallback(
        timer,
        [this] {
            SetOn(charge, false);
            SetOn(aura, false);
            SetOn(pillarBlast, true);
            ShakeCamera(1, 0.35f);
        },
        false);
}

void Monster50Special::LaunchCharge() {
    SetOn(floorArea, true);
    InvokeCallback(
        1.55f,
        [this] {
            SetOn(jump, true);
            SetOn(floorArea, false);
            ShakeCamera(0.3f, 0.2f);
        },
        false);
    InvokeCallback(
        2.25f,
        [this] {
            SetOn(splash, true);
            ShakeCamera(1, 0.4f);
        },
        false);
}

void MonsterGenericSpecial::LaunchCharge() {
    for (const TimedEffect& entry : effects) {
        InvokeCallback(
            entry.timer,
            [entry] {
                PlayOn(entry.effect);
                ShakeCamera(entry.shakeDuration, entry.shakeStrength);
            },
            false);
    }
}

}  // namespace Mirafen
