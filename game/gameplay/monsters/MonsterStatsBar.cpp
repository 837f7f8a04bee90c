/*
 * Drives the panel over a monster and keeps that monster's health numbers. Init prepares the icons
 * and the camera facing, then SetLevel derives maximum health, fills the bar and rebuilds the ring
 * of ticks. LoseHp and Heal change the stored health and redraw the bar through healthFill, and
 * LoseHp also launches the floating damage number with its critical and shield icons. Tweens
 * outlive the calls that start them, so their callbacks hold Refs and test them before use.
 */
#include "game/gameplay/monsters/MonsterStatsBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LookAtConstraint.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MonsterStatsBar, 0);
ENGINE_REFLECT(MonsterStatsBar, ENGINE_FIELD(monsterLevel), ENGINE_FIELD(iMonsterLevel),
               ENGINE_FIELD(lookAtConstraint), ENGINE_FIELD(healthBar), ENGINE_FIELD(xpBar),
               ENGINE_FIELD(gradient), ENGINE_FIELD(tDamages), ENGINE_FIELD(stats), ENGINE_FIELD(fxKnock),
               ENGINE_FIELD(stepsBarParent), ENGINE_FIELD(stepsBarTemplate), ENGINE_FIELD(iCrits),
               ENGINE_FIELD(iShield), ENGINE_FIELD(iType), ENGINE_FIELD(iTypeBonus));

namespace {

// Channels run from 0 to 1, so byte-style values are divided by 255: 230 becomes about 0.90 and
// 160 about 0.63.
const engine::Color CRIT_COLOR{230 / 255.f, 160 / 255.f, 0, 1};
const engine::Color HIT_COLOR{230 / 255.f, 0, 0, 1};

}  // namespace

// Fraction for the bar and the gradient: 15 of 20 gives 0.75. A maximum of zero or less gives 0
// instead of dividing, and the clamp is needed because LoseHp can leave health below zero.
float MonsterStatsBar::healthFill() const {
    if (__maxHealth <= 0) return 0;
    return std::clamp(static_cast<float>(_health) / static_cast<float>(__maxHealth), 0.f, 1.f);
}

void MonsterStatsBar::Init(Monster* monster) {
    if (stats) stats->SetActive(true);
    if (engine::LookAtConstraint* look = lookAtConstraint.get()) {
        engine::Transform* camera = nullptr;
        if (Cam* c = CAM)
            if (c->mfCamera) camera = &c->mfCamera->transform();
        // The game's own camera comes first and the engine's main camera is the fallback. With
        // neither, the constraint keeps the sources it had.
        if (!camera)
            if (engine::Camera* main = engine::Camera::main()) camera = &main->transform();
        if (camera) look->SetSources({engine::ConstraintSource{camera, 1.f}});
    }
    if (xpBar) xpBar->SetFillAmount(0);
    ResourcesManager* resources = resourcesManager();
    if (iType && monster && resources) {
        // A negative enum value would turn into a huge size_t, so the one upper check covers both
        // ends of the icon list.
        size_t type = static_cast<size_t>(monster->monsterType);
        if (type < resources->iconsType.size()) iType->SetSprite(resources->iconsType[type]);
    }
    if (engine::ui::Image* bonus = iTypeBonus.get()) {
        // The spin loops endlessly, so an earlier one must be killed first, or a second Init would
        // leave two of them turning the same transform.
        engine::tween::Kill(static_cast<const void*>(&bonus->transform()));
        engine::tween::RotateLocal(bonus->transform(), {0, 0, 180}, 25.f,
                                   engine::tween::RotateMode::Beyond360)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Restart);
    }
}

// Refills health to the new maximum, so a change of level is also a full heal. Level 7 gives 14
// points at the ratio of 2.
void MonsterStatsBar::SetLevel(int level) {
    // Multiplied in 64 bits and then capped, so a very high level cannot overflow int.
    long long hp = static_cast<long long>(level) * HEALTH_LEVEL_RATIO;
    SetMaxHealth(static_cast<int>(std::min<long long>(hp, std::numeric_limits<int>::max())));
    _health = __maxHealth;
    if (healthBar) {
        healthBar->SetFillAmount(healthFill());
        healthBar->SetColor(gradient.Evaluate(healthFill()));
    }
    if (monsterLevel) monsterLevel->SetText("Lvl." + std::to_string(level));
    if (engine::Transform* badge = iMonsterLevel.get()) {
        // Finishing a running pulse first puts the badge back at its resting scale. A new pulse
        // begun halfway would take the enlarged size as its start and return to that.
        engine::tween::Complete(static_cast<const void*>(badge));
        engine::tween::Scale(*badge, 3.75f, 0.25f)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(2, engine::tween::LoopType::Yoyo);
    }
}

void MonsterStatsBar::SetMaxHealth(int value) {
    __maxHealth = value;
    engine::Transform* parent = stepsBarParent.get();
    if (!parent) return;
    // The list is copied because destroying a child at once alters the parent's own list during
    // the walk.
    std::vector<engine::Transform*> old = parent->children();
    for (engine::Transform* child : old)
        engine::DestroyImmediate(&child->gameObject());
    if (!stepsBarTemplate) return;
    // One tick per health point up to the cap, spread evenly over the circle: 4 points give 0, 90,
    // 180 and 270 degrees, while 250 points give 100 ticks 3.6 degrees apart. With zero or less
    // the loop does not run, so the division by n is not reached.
    int n = std::min(value, MAX_TICKS);
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* tick = engine::Instantiate(stepsBarTemplate, parent))
            tick->transform().SetLocalEulerAngles(
                {0, 0, static_cast<float>(i) * 360.f / static_cast<float>(n)});
}

// Takes experience as a percentage: 25 fills a quarter of the bar.
void MonsterStatsBar::SetXp(float xp) {
    if (xpBar) xpBar->SetFillAmount(xp / 100.f);
}

// Returns true when health is at or below zero. Health is not floored there: 5 points minus 8
// leaves -3, and a later Heal counts up from -3.
bool MonsterStatsBar::LoseHp(int damages, bool isCrit, bool shield) {
    _health = SaturatingAdd(_health, -damages);
    if (engine::ui::Image* bar = healthBar.get()) {
        bar->SetFillAmount(healthFill());
        // The flash to red and back lasts 0.3 s, during which the bar or this component may be
        // destroyed, so the callbacks capture Refs, not raw pointers.
        engine::Ref<engine::ui::Image> ref(bar);
        engine::Ref<MonsterStatsBar> self(this);
        engine::tween::To([ref] { return ref ? ref->color() : engine::Color{}; },
                          [ref](engine::Color c) {
                              if (ref) ref->SetColor(c);
                          },
                          engine::Color{1, 0, 0, 1}, 0.15f)
            .SetTarget(bar, bar)
            .SetLoops(2, engine::tween::LoopType::Yoyo)
            .OnComplete([ref, self] {
                // The gradient is read when the flash ends, so the bar settles on the colour for
                // the health of that moment, including hits or heals that came during the flash.
                if (ref && self) ref->SetColor(self->gradient.Evaluate(self->healthFill()));
            });
    }
    DisplayDamages(damages, isCrit, shield);
    return _health <= 0;
}

// Here percent is a fraction of maximum health: with 5 of 20, 0.5 gives 15 and 1 stops at 20.
// Fractions of a point are dropped.
void MonsterStatsBar::Heal(float percent) {
    PlaySfx("Heal");
    PlaySfx("Chew");
    double healed = static_cast<double>(_health) + static_cast<double>(__maxHealth) * percent;
    int value = static_cast<int>(std::trunc(std::min(healed, static_cast<double>(__maxHealth))));
    // The lower bound is the present health, so a heal cannot take points away.
    _health = std::clamp(value, _health, std::max(_health, __maxHealth));
    if (healthBar) {
        healthBar->SetFillAmount(healthFill());
        healthBar->SetColor(gradient.Evaluate(healthFill()));
    }
}

void MonsterStatsBar::DisplayDamages(int damages, bool isCrit, bool shield) {
    engine::ui::Text* text = tDamages.get();
    if (!text) return;
    engine::Transform& t = text->transform();
    engine::Transform* parent = t.parent();
    // Tweens still running from the previous hit are finished before the resets below, so that
    // they cannot write over the new number's position, scale and colour.
    engine::tween::Complete(static_cast<const void*>(&t));
    engine::tween::Complete(static_cast<const void*>(text));
    text->SetText(std::to_string(damages));
    engine::Color color = isCrit ? CRIT_COLOR : HIT_COLOR;
    text->SetColor(color);
    t.SetLocalPosition(engine::Vec3::zero);
    t.SetLocalScale(engine::Vec3::zero);
    engine::tween::Scale(t, isCrit ? 0.0045f : 0.002f, 0.15f);
    // The rise takes 1 s, and the fade below waits 0.25 s and then runs 0.75 s, so both end
    // together.
    engine::tween::MoveLocalY(t, 1.5f, 1.f).SetEase(engine::tween::Ease::Linear);
    t.SetParent(&transform(), true);
    if (iCrits) iCrits->transform().SetParent(&transform(), true);
    // The hand-back runs a second later, when any of these objects may be gone, so each is held by
    // a Ref and tested.
    engine::Ref<engine::Transform> back(parent);
    engine::Ref<engine::ui::Text> ref(text);
    engine::Ref<engine::ui::Image> crits(iCrits.get());
    engine::tween::Fade(*text, 0, 0.75f)
        .SetDelay(0.25f)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([back, ref, crits] {
            if (!back) return;
            if (ref) ref->transform().SetParent(back.get(), true);
            if (crits) crits->transform().SetParent(back.get(), true);
        });
    if (isCrit) ShowCriticalHit();
    if (shield) ShowShield();
}

void MonsterStatsBar::ShowCriticalHit() {
    engine::ui::Image* image = iCrits.get();
    if (!image) return;
    // The last fade left the image at alpha 0, so white restores it before the pop. The icon grows
    // for 0.15 s, holds until 0.35 s and is gone at 0.7 s.
    image->SetColor(engine::Color::white());
    image->transform().SetLocalScale(engine::Vec3::zero);
    engine::tween::Scale(image->transform(), 0.005f, 0.15f).SetEase(engine::tween::Ease::OutElastic);
    engine::tween::Fade(*image, 0, 0.35f).SetDelay(0.35f).SetEase(engine::tween::Ease::Linear);
}

void MonsterStatsBar::ShowShield() {
    engine::ui::Image* image = iShield.get();
    if (!image) return;
    image->SetColor(engine::Color::white());
    image->transform().SetLocalScale(engine::Vec3::zero);
    engine::tween::Scale(image->transform(), 0.0025f, 0.15f).SetEase(engine::tween::Ease::OutElastic);
    // With no delay the fade starts together with the pop, so the shield shows for 0.35 s, half as
    // long as the critical icon.
    engine::tween::Fade(*image, 0, 0.35f).SetEase(engine::tween::Ease::Linear);
}

// Hides the stats but not the whole panel, and plays the knock-out effect. Wake undoes both, while
// Deactivate only hides the stats and leaves the effect alone.
void MonsterStatsBar::KnockOut() {
    if (stats) stats->SetActive(false);
    if (fxKnock) fxKnock->Play();
}

void MonsterStatsBar::Wake() {
    if (stats) stats->SetActive(true);
    if (fxKnock) fxKnock->Stop();
}

void MonsterStatsBar::Deactivate() {
    if (stats) stats->SetActive(false);
}

}  // namespace Mirafen
