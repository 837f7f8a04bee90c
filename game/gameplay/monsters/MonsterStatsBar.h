/*
 * Declares the panel's interface and its state. The public Refs are the scene objects it draws on,
 * and the methods test the ones they use, so a panel may lack some of them. Current and maximum
 * health are private: callers change them through SetLevel, LoseHp and Heal, and read them through
 * the accessors.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class GameObject;
class LookAtConstraint;
class ParticleSystem;
class Template;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

class Monster;

// The world-space panel over a monster: level, health with its ring of ticks, experience, type and weather
// bonus; it holds the monster's current health.
class MonsterStatsBar : public Loomkit::MFBehaviour {
public:
    // Health points granted per level.
    static constexpr int HEALTH_LEVEL_RATIO = 2;
    // Upper limit on the ticks built around the health bar, whatever the maximum health.
    static constexpr int MAX_TICKS = 100;

    engine::Ref<engine::ui::Text> monsterLevel;
    engine::Ref<engine::Transform> iMonsterLevel;
    engine::Ref<engine::LookAtConstraint> lookAtConstraint;
    engine::Ref<engine::ui::Image> healthBar;
    engine::Ref<engine::ui::Image> xpBar;
    // Evaluated at healthFill, so 0 is the colour of an empty bar and 1 that of a full one.
    engine::Gradient gradient;
    engine::Ref<engine::ui::Text> tDamages;
    engine::Ref<engine::GameObject> stats;
    engine::Ref<engine::ParticleSystem> fxKnock;
    engine::Ref<engine::Transform> stepsBarParent;
    std::shared_ptr<engine::Template> stepsBarTemplate;
    engine::Ref<engine::ui::Image> iCrits;
    engine::Ref<engine::ui::Image> iShield;
    engine::Ref<engine::ui::Image> iType;
    engine::Ref<engine::ui::Image> iTypeBonus;

    void Init(Monster* monster);
    void SetLevel(int level);
    void SetXp(float xp);
    bool LoseHp(int damages, bool isCrit, bool shield);
    // The default of 1 heals by the whole maximum.
    void Heal(float percent = 1);
    void KnockOut();
    void Wake();
    void Deactivate();

    int health() const { return _health; }
    int maxHealth() const { return __maxHealth; }
    float healthFill() const;

private:
    void SetMaxHealth(int value);
    void DisplayDamages(int damages, bool isCrit, bool shield);
    void ShowCriticalHit();
    void ShowShield();

    int __maxHealth = 0;
    // Can be negative after a heavy hit, so test for <= 0, not == 0.
    int _health = 0;
};

}  // namespace Mirafen
