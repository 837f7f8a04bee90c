// The monster's side of a fight: the clash, the enemy's decision, the approach, normal and special attacks,
// damage, knock-out, the hand-over of turns and the fight's end.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/specials/MonsterSpecial.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuFightEnd.h"
#include "game/menus/MenuUltimate.h"

namespace Mirafen {

namespace {

// Slack on the agent's remaining distance. GoToTarget adds it to the stopping distance, so a
// normal attack starts below 2.025 and a special below 5.025; the walk back uses it alone, since
// its stopping distance is 0.
constexpr float ARRIVAL_MARGIN = 0.025f;
constexpr float WALK_SPEED_MIN = 0.1f;
constexpr float NORMAL_HIT_DELAY = 0.5f;
// Counted from the "Special" trigger. The two delays below are counted from the hit instead, so
// the walk back starts 2.75 s and the camera's return 3.5 s after the trigger.
constexpr float SPECIAL_HIT_DELAY = 2.25f;
constexpr float SPECIAL_WALK_BACK = 0.5f;
constexpr float SPECIAL_CAMERA_BACK = 1.25f;
constexpr float ENEMY_DECISION_DELAY = 1;
constexpr float LOSE_DELAY = 3;
constexpr float KNOCK_OUT_REGEN = 300;
constexpr int ENEMY_SPECIAL_LEVEL = 10;

// Null until the game and its fight menu exist, so callers test the result each time instead of
// keeping it.
MenuFight* FightMenu() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->menuFight.get() : nullptr;
}

PlayerFightState* FightState() {
    Player* p = Loomkit::MFBehaviour::PLAYER;
    PlayerStateManager* m = p ? p->stateManager.get() : nullptr;
    return m ? m->fightState.get() : nullptr;
}

// Purely cosmetic: when the game, its trash parent, the resources or the named effect is missing,
// nothing is spawned and the fight goes on.
void SpawnFx(const char* name, const engine::Vector3& at, const engine::Quaternion& rotation) {
    Game* g = Loomkit::MFBehaviour::GAME;
    ResourcesManager* resources = Loomkit::MFBehaviour::RESOURCESMANAGER;
    if (!g || !g->trash || !resources) return;
    if (auto fx = resources->GetFX(name)) engine::Instantiate(fx, at, rotation, g->trash.get());
}

const engine::Quaternion& Identity() {
    static const engine::Quaternion q(1, 0, 0, 0);
    return q;
}

const engine::Quaternion& Flat() {
    static const engine::Quaternion q = engine::Quat::Euler({-90, 0, 0});
    return q;
}

// Half the level, rounded up: level 5 gives 3, level 1 gives 1. It stays above zero from level 1
// on, which matters because HitEnemy takes a boost above zero as the mark of a critical hit.
int CritBonus(int level) {
    return static_cast<int>(std::ceil(static_cast<float>(level) * 0.5f));
}

// Each step of the damage formula is a single-precision product, floored before the next.
int Scaled(int damages, float factor) {
    // The volatile store forces rounding to single precision before the floor. Scaled(10, 1.3f)
    // shows why: the exact product is just under 13 and would floor to 12, but rounded to a float
    // it is 13.
    volatile float product = static_cast<float>(damages) * factor;
    return static_cast<int>(std::floor(product));
}

}  // namespace

// Four fifths of the cube of level + 6, fraction dropped: level 1 gives 343 * 4 / 5 = 274, level
// 10 gives 3276. The sum is done in double because the cube outgrows an int; from level 1384 on
// the result is capped at INT_MAX.
int Monster::MoneyReward(int opponentLevel) {
    double base = static_cast<double>(opponentLevel) + 6;
    double reward = std::trunc(base * base * base * 4 / 5);
    if (reward > INT_MAX) return INT_MAX;
    if (reward < 0) return 0;
    return static_cast<int>(reward);
}

// An ULTIMATE attacker is answered before the table is read, so it beats even a type number
// outside 0 to 5. Otherwise a single attacker type matches: WOOD yields to FIRE, WATER to WOOD.
bool Monster::HaveWeakness(MonsterType enemyType) const {
    if (enemyType == MonsterType::ULTIMATE) return true;
    // The weakness member numbered like this type names the attacker type it yields to.
    static constexpr MonsterType kWeakTo[] = {MonsterType::FIRE,  MonsterType::WOOD, MonsterType::WATER,
                                              MonsterType::LIGHT, MonsterType::DARK, MonsterType::ULTIMATE};
    int own = static_cast<int>(monsterType);
    if (own < 0 || own > 5) return false;
    return kWeakTo[own] == enemyType;
}

// Only prepares the meeting: it alerts the player's out state and points this monster at the pet.
// Fight state and menu wiring are left to Clash.
void Monster::LaunchClash() {
    Player* p = PLAYER;
    PlayerStateManager* manager = p ? p->stateManager.get() : nullptr;
    PlayerOutState* out = manager ? manager->outState.get() : nullptr;
    Monster* pet = p ? p->selectedMonster.get() : nullptr;
    // Checked before anything changes, so a refused clash leaves the selection and the target as
    // they were.
    if (!out || !pet) {
        engine::Log::Warning("[Monster] no pet walks with the player: the clash with species " +
                             std::to_string(index) + " does not start");
        return;
    }
    Deselect();
    out->Agro(this);
    out->StopMoving();
    target = &pet->transform();
}

// Puts one side into the fight, so each fighter needs its own call. Only the controllable side
// goes on to wire the fight menu's buttons.
void Monster::Clash(Monster* opponent, engine::Transform* initialSpot, bool isControllable) {
    Stop();
    if (_agent) _agent->SetStoppingDistance(_attackDistance);
    _initialSpot = initialSpot;
    _fightTarget = opponent;
    _state = MonsterState::Fight;
    // Delayed steps remember the serial they were started under; raising it here makes those left
    // from an earlier clash fail InFight, even though the state is Fight again.
    ++_fightSerial;
    if (!isControllable) return;
    MenuFight* menu = FightMenu();
    if (!menu) return;
    // Drops a listener left from an earlier clash, so the counter refresh is not registered twice.
    if (_refreshHandle) menu->onDisplay.Remove(_refreshHandle);
    // The menu keeps these callbacks, so they hold a Ref and test it instead of relying on the
    // monster still being there.
    engine::Ref<Monster> self(this);
    _refreshHandle = menu->onDisplay.Add(this, [self, menu] {
        if (Monster* m = self.get()) menu->RefreshSpecial(m->__turnSpecial);
    });
    menu->SetAttack([self] {
        Monster* m = self.get();
        if (!m) return;
        // Each normal attack takes one turn off the wait for the special; SetTurnSpecial stops the
        // count at zero.
        m->SetTurnSpecial(m->__turnSpecial - 1);
        m->AttackTarget(0);
    });
    if (_level < LEVEL_FOR_ULTIMATE) {
        menu->DeactivateUltimate();
        return;
    }
    // Returns true only when the special was really started, which needs a count of 0. Afterwards
    // the count is 2, so two normal attacks (2, 1, 0) free it again; a legendary monster needs
    // just one.
    menu->SetSpecial([self] {
        Monster* m = self.get();
        if (!m || m->__turnSpecial != 0) return false;
        m->AttackTarget(1);
        m->SetTurnSpecial(m->isLegendary ? 1 : 2);
        return true;
    });
}

// Moves the agent to where the transform stands before enabling it, so it does not start from an
// older position. Clearing _isResetting drops a walk back left unfinished by the previous fight.
void Monster::FightStart() {
    if (_agent) {
        _agent->Warp(transform().position());
        _agent->SetEnabled(true);
    }
    _isResetting = false;
}

// Index 1 is the special, struck from distance 5; any other index closes in to 2. This only starts
// the approach: UpdateFight calls GoToTarget until the monster arrives, and the attack is launched
// there.
void Monster::AttackTarget(int attackIndex) {
    _attackIndex = attackIndex;
    _attackDistance = attackIndex == 1 ? LONG_DISTANCE_ATTACK : SHORT_DISTANCE_ATTACK;
    if (_agent) {
        _agent->SetStoppingDistance(_attackDistance);
        if (Monster* opponent = _fightTarget.get()) _agent->SetDestination(opponent->transform().position());
    }
    uint32_t fight = _fightSerial;
    InvokeCallback(
        0,
        [this, fight] {
            if (!InFight(fight)) return;
            // Raised after the destination and stopping distance are set, because GoToTarget
            // compares the two to decide that the monster has arrived.
            _isAttacking = true;
            if (_animator) _animator->SetBool("Walk", true);
        },
        false);
}

void Monster::MyTurn() {
    uint32_t fight = _fightSerial;
    InvokeCallback(
        ENEMY_DECISION_DELAY,
        [this, fight] {
            if (!InFight(fight)) return;
            int attack = 0;
            // A roll of 2 gives -1, lifted to 0, and 3 gives 0, both normal attacks; 4 gives 1,
            // the special. Below level 10 the attack stays normal.
            if (_level >= ENEMY_SPECIAL_LEVEL) attack = std::max(0, engine::Random::Range(2, 5) - 3);
            AttackTarget(attack);
        },
        false);
}

// The approach takes precedence over the walk back. The walk animation follows the agent's real
// speed here, so it overrides "Walk" values set by the attack steps.
void Monster::UpdateFight() {
    if (isDead()) return;
    if (_isAttacking)
        GoToTarget();
    else if (_isResetting)
        ResetAtInitialPosition();
    if (_animator && _agent)
        _animator->SetBool("Walk", engine::Vec3::Magnitude(_agent->velocity()) >= WALK_SPEED_MIN);
}

void Monster::GoToTarget() {
    if (!_agent || !_agent->enabled()) return;
    if (_agent->remainingDistance() >= _agent->stoppingDistance() + ARRIVAL_MARGIN) return;
    // Cleared before launching, since this runs on every frame step and would otherwise start the
    // same attack again.
    _isAttacking = false;
    if (_attackIndex == 0) {
        LaunchAttack();
        return;
    }
    SetupSpecial();
    Game* g = GAME;
    // An enemy never gets the charge screen: its special goes off at once with intensity 0.25, as
    // does the player's when the game does not enable the charge event.
    if (isEnemy || !g || !g->AbEventUltimate()) {
        LaunchSpecialAttack(0.25f);
        return;
    }
    uint32_t fight = _fightSerial;
    InvokeCallback(
        1.35f,
        [this, fight] {
            if (InFight(fight)) LaunchChargeEvent();
        },
        false);
}

// Shows the charge screen for 4 seconds, then uses the charge reached as the intensity of the
// special.
void Monster::LaunchChargeEvent() {
    Game* g = GAME;
    MenuUltimate* charge = g ? g->menuUltimate.get() : nullptr;
    if (!charge) {
        LaunchSpecialAttack(0.25f);
        return;
    }
    charge->Display();
    uint32_t fight = _fightSerial;
    engine::Ref<MenuUltimate> screen(charge);
    InvokeCallback(
        4,
        [this, fight, screen] {
            MenuUltimate* s = screen.get();
            // The charge is read before the screen is hidden. Hiding is outside the fight test, so
            // the screen closes even when the fight has ended meanwhile.
            if (InFight(fight)) LaunchSpecialAttack(s ? s->GetCharge() : 0.25f);
            if (s) s->Hide();
        },
        false);
}

void Monster::LaunchAttack() {
    if (_animator) _animator->SetTrigger("Attack");
    uint32_t fight = _fightSerial;
    InvokeCallback(
        NORMAL_HIT_DELAY,
        [this, fight] {
            if (!InFight(fight)) return;
            // The way back is set before the hit, because HitEnemy may end the whole fight through
            // KillEnemy before it returns.
            if (_agent && _initialSpot) _agent->SetDestination(_initialSpot->position());
            if (_animator) _animator->SetBool("Walk", true);
            bool critical = CriticalChance();
            // Tempo 2 halves the level: at level 10 a normal hit does 5 damage, a critical one 5 +
            // 5 = 10.
            HitEnemy(2, critical ? CritBonus(_level) : 0);
            if (critical && !isEnemy && PLAYER) PLAYER->LoseBoost();
            // The winner of this hit walks back too, in state None: the frame step keeps it going.
            _isResetting = true;
            if (_agent) _agent->SetStoppingDistance(0);
        },
        false);
}

// Freezes the scene for the special: no turning, menu or hands, and the camera at its own spot in
// night mode. LaunchSpecialAttack's last callback brings back the camera, the hands and the
// turning.
void Monster::SetupSpecial() {
    if (PlayerFightState* fight = FightState()) fight->canRotate = false;
    if (MenuFight* menu = FightMenu()) menu->Hide();
    if (_agent) _agent->SetVelocity(engine::Vec3::zero);
    if (_animator) _animator->SetBool("Walk", false);
    if (PLAYER) PLAYER->HideHands();
    if (CAM) {
        CAM->GoToSpecialAttackSpot();
        CAM->NightMode();
    }
    if (Monster* opponent = _fightTarget.get())
        engine::tween::LookAt(transform(), opponent->transform().position(), 0.25f);
}

// A higher intensity means a harder hit, as it shrinks the divisor 1.25 - intensity. At level 10,
// 0.25 divides by 1 for 10 damage and 0.75 divides by 0.5 for 20. It must stay below 1.25, where
// the divisor reaches zero.
void Monster::LaunchSpecialAttack(float intensity) {
    if (_animator) _animator->SetTrigger("Special");
    Game* g = GAME;
    MonsterSpecial* effect = nullptr;
    if (specialTemplate && g && g->trash) {
        engine::GameObject* fx = engine::Instantiate(specialTemplate, transform().position(),
                                                     transform().rotation(), g->trash.get());
        effect = fx ? fx->GetComponent<MonsterSpecial>() : nullptr;
    }
    if (effect)
        effect->LaunchCharge();
    else
        engine::Log::Warning("[Monster] species " + std::to_string(index) +
                             " has no special effect; its special still hits");
    Game::RaiseQuestEvent("Ultimate");
    uint32_t fight = _fightSerial;
    InvokeCallback(
        SPECIAL_HIT_DELAY,
        [this, fight, intensity] {
            if (!InFight(fight)) return;
            PlaySfx("SuperAttack");
            bool critical = CriticalChance();
            HitEnemy(1.25f - intensity, critical ? CritBonus(_level) : 0);
            if (critical && !isEnemy && PLAYER) PLAYER->LoseBoost();
            // The fight's end drops the stopping distance: the winner must not walk on into the beaten one.
            if (_state == MonsterState::None && _agent && _agent->enabled())
                _agent->SetDestination(transform().position());
            // After a hit that ended the fight the winner still walks back to its stand, as after a normal
            // hit, unless the fight's Next already sent it on; the view comes back without the look-around.
            InvokeCallback(
                SPECIAL_WALK_BACK,
                [this, fight] {
                    // Two cases allow the walk back: the fight is still on, or this same fight
                    // ended and the state is still None. KillEnemy's Next action sets Walk, which
                    // rules out the second.
                    bool on = InFight(fight);
                    bool ended =
                        fight == _fightSerial && _state == MonsterState::None && _agent && _agent->enabled();
                    if (!on && !ended) return;
                    if (_animator) _animator->SetBool("Walk", true);
                    if (_agent && _initialSpot) _agent->SetDestination(_initialSpot->position());
                    _isResetting = true;
                    if (_agent) _agent->SetStoppingDistance(0);
                    Monster* opponent = _fightTarget.get();
                    // Extra help for a legendary monster facing a higher level, tried only while
                    // the fight goes on.
                    if (on && isLegendary && opponent && _level < opponent->level() &&
                        engine::Random::Range(0, 5) == 0)
                        if (MonsterStatsBar* bar = statsBar.get()) bar->Heal(0.15f);
                },
                false);
            InvokeCallback(
                SPECIAL_CAMERA_BACK,
                [this, fight] {
                    if (!CAM) return;
                    engine::Ref<Monster> self(this);
                    CAM->GoToPlayerSpot([self, fight] {
                        Monster* m = self.get();
                        // Hands and turning return only if the fight is still on; after a
                        // knock-out KillEnemy has locked turning, and this must not undo it. The
                        // camera's return and day mode happen either way.
                        if (!m || !m->InFight(fight)) return;
                        if (PLAYER) PLAYER->ShowHands();
                        if (CAM && CAM->mfCamera) {
                            engine::Transform& camera = CAM->mfCamera->transform();
                            camera.SetLocalPosition({0, 0.25f, 0});
                            camera.SetLocalRotation(Identity());
                        }
                        if (PlayerFightState* state = FightState()) state->canRotate = true;
                    });
                    CAM->DayMode();
                },
                false);
        },
        false);
}

// Deals level / tempo, rounded up, plus the boost, and at least 1. When the opponent is knocked
// out KillEnemy runs inside this call, so callers must expect the state to be None afterwards.
void Monster::HitEnemy(float tempo, int boost) {
    Monster* opponent = _fightTarget.get();
    if (!opponent) return;
    SpawnFx("HitEffect", opponent->transform().position() + engine::Vec3::up * 0.6f, Identity());
    if (CAM) CAM->Shake(0.25f, 0.5f);
    static const char* const kPunches[] = {"Punch1", "Punch2", "Punch3"};
    PlaySfx(kPunches[CosmeticInt(0, 3)]);
    int damages = static_cast<int>(std::ceil(static_cast<float>(_level) / tempo)) + boost;
    if (damages < 1) damages = 1;
    if (opponent->LoseHp(damages, boost > 0, this)) KillEnemy();
}

// Runs on the defender and floors after each factor. With 10 damage from a boosted evolution whose
// type an enemy is weak to: 11, then 14, then 18, and a shield leaves 9. Type weakness counts only
// against an enemy.
bool Monster::LoseHp(int damages, bool isCrit, Monster* monster) {
    bool shield = ShieldChance();
    if (shield && !isEnemy && PLAYER) PLAYER->LoseShield();
    int d = damages;
    if (monster) {
        if (monster->isEvolution) d = Scaled(d, 1.1f);
        if (HaveWeakness(monster->monsterType) && isEnemy) d = Scaled(d, 1.3f);
        if (monster->isBoosted()) d = Scaled(d, 1.3f);
    }
    Shake(0.5f, 0.15f);
    if (_animator) _animator->SetTrigger("Hurt");
    Blink();
    // Halved last and without a minimum, so a shield turns 1 damage into 0.
    if (shield) d = static_cast<int>(std::floor(static_cast<float>(d) / 2));
    MonsterStatsBar* bar = statsBar.get();
    // The stats bar decides the knock-out; a monster without one takes the hit effects but cannot
    // be beaten.
    bool knocked = bar ? bar->LoseHp(d, isCrit, shield) : false;
    if (knocked) Die();
    return knocked;
}

// Three independent ways, tried in order: for an evolution, love as a percentage (love 30 needs a
// draw of 0.7 or more); for the player's side, any boost in stock, which makes it certain; for a
// legendary, a roll of 0.
bool Monster::CriticalChance() {
    float u = engine::Random::value();
    if (u >= 1 - static_cast<float>(__love) / 100.f && isEvolution) return true;
    if (!isEnemy && PLAYER && PLAYER->boosts() > 0) return true;
    return isLegendary && engine::Random::Range(0, 6) == 0;
}

// Same scheme as CriticalChance, with the player's shields in place of boosts. LoseHp asks it on
// the defender.
bool Monster::ShieldChance() {
    float u = engine::Random::value();
    if (u >= 1 - static_cast<float>(__love) / 100.f && isEvolution) return true;
    if (!isEnemy && PLAYER && PLAYER->shields() > 0) return true;
    return isLegendary && engine::Random::Range(0, 6) == 0;
}

void Monster::Shake(float time, float strength) {
    engine::Transform* model = _animator ? &_animator->transform() : &transform();
    // Finishes a shake still running, so two of them do not work on the same transform at once.
    engine::tween::Complete(model);
    engine::tween::ShakePosition(*model, time, strength, 10, 90, false, true);
}

void Monster::Blink() {
    static const engine::Color kWhite{1, 1, 1, 1};
    for (auto& mesh : meshes) {
        engine::Renderer* renderer = mesh.get();
        if (!renderer) continue;
        for (const auto& material : renderer->materials()) {
            engine::Material* m = material.get();
            if (!m) continue;
            // A blink still running is finished first; otherwise the new one would take a
            // half-whitened colour as the one to return to. The two yoyo loops go to white and
            // back in 0.3 s.
            engine::tween::Complete(m);
            engine::tween::To<engine::Color>([m] { return m->color(); },
                                             [m](engine::Color c) { m->SetColor(c); }, kWhite, 0.15f)
                .SetEase(engine::tween::Ease::Linear)
                .SetLoops(2, engine::tween::LoopType::Yoyo)
                .SetTarget(m, renderer);
        }
    }
}

void Monster::Die() {
    SpawnFx("PuffEffect", transform().position(), Flat());
    PlaySfx(("Monster" + std::to_string(index)).c_str(), CosmeticRange(0.5f, 0.8f));
    PlaySfx("BloodyPunch");
    // Leaving Fight makes this monster's pending delayed steps fail InFight. It happens within
    // LoseHp, before the attacker's KillEnemy.
    _state = MonsterState::None;
    SetIsDead(true);
    _regenTime = KNOCK_OUT_REGEN;
}

// Called on the winner. Both sides are ended first, then the outcome splits: an enemy winner leads
// to the player's loss after 3 seconds, otherwise the reward panel opens.
void Monster::KillEnemy() {
    Monster* opponent = _fightTarget.get();
    if (opponent) opponent->FightEnd();
    FightEnd();
    if (PlayerFightState* state = FightState()) state->canRotate = false;
    if (isEnemy) {
        engine::Log::Info("[Monster] the player's monster is knocked out");
        InvokeCallback(
            LOSE_DELAY,
            [] {
                if (PLAYER) PLAYER->Lose();
            },
            false);
        return;
    }
    Game* g = GAME;
    MenuFightEnd* end = g ? g->menuFightEnd.get() : nullptr;
    if (!end) return;
    end->SetMoneyReward(MoneyReward(opponent ? opponent->level() : 1));
    end->Display();
    engine::Ref<Monster> winner(this);
    engine::Ref<Monster> beaten(opponent);
    // Runs when the panel's action is triggered, possibly long after, so both monsters are held as
    // Refs and looked up again.
    end->actionNext = [winner, beaten] {
        Monster* m = winner.get();
        Monster* o = beaten.get();
        if (!m || !PLAYER) return;
        m->_state = MonsterState::Walk;
        // A beaten monster with an owning pair hands the ending to that pair; only one without an
        // owner is taken off the map.
        if (Duo* duo = o ? o->owner.get() : nullptr) {
            duo->EndFight(LOSE);
            PLAYER->EndFight(duo->monsterSpot.get(), nullptr);
            return;
        }
        if (o)
            if (GameScreens* screens = GameScreens::current) screens->RemoveFromMap(&o->transform());
        PLAYER->EndFight(&m->transform(), o);
    };
}

// Called for both fighters. It keeps _fightTarget and _fightSerial, which the winner's walk back
// still reads after the state has become None.
void Monster::FightEnd() {
    _state = MonsterState::None;
    if (_agent) _agent->SetStoppingDistance(0);
    if (MenuFight* menu = FightMenu()) {
        menu->ClearListeners();
        if (_refreshHandle) menu->onDisplay.Remove(_refreshHandle);
        menu->Hide();
    }
    _refreshHandle = 0;
    if (MonsterStatsBar* bar = statsBar.get()) bar->Heal(1);
    if (_agent) _agent->SetSpeed(_speed);
}

// A turn is handed over here, once the attacker is back at its spot and facing the opponent, not
// at the moment of the hit.
void Monster::ResetAtInitialPosition() {
    if (!_agent || !_agent->enabled()) return;
    if (_agent->remainingDistance() >= ARRIVAL_MARGIN) return;
    _isResetting = false;
    if (_animator) _animator->SetBool("Walk", false);
    Monster* opponent = _fightTarget.get();
    if (opponent) engine::tween::LookAt(transform(), opponent->transform().position(), 0.5f);
    // The winner's walk ends here: the fight is over, so there is no turn to pass on.
    if (_state == MonsterState::None) return;
    PlayerFightState* fight = FightState();
    if (!fight) return;
    if (isEnemy) {
        fight->PlayerTurn();
        return;
    }
    // A lower-level legendary may stun its opponent on a roll of 0: the player gets another turn
    // and MyTurn is not called.
    if (isLegendary && opponent && _level < opponent->level() && engine::Random::Range(0, 6) == 0) {
        engine::GameObject* stats = opponent->statsBar ? opponent->statsBar->stats.get() : nullptr;
        SpawnFx("StunEffect", stats ? stats->transform().position() : opponent->transform().position(),
                Flat());
        fight->PlayerTurn();
        return;
    }
    fight->EnemyTurn();
    if (opponent) opponent->MyTurn();
}

// Uses up the player's turn without an approach. As no walk back follows, the turn is passed to
// the opponent here, just as ResetAtInitialPosition does.
void Monster::EatCookie() {
    if (_animator) _animator->SetTrigger("Attack");
    if (MonsterStatsBar* bar = statsBar.get()) bar->Heal(1);
    if (PlayerFightState* fight = FightState()) fight->EnemyTurn();
    if (Monster* opponent = _fightTarget.get()) opponent->MyTurn();
}

// Shortens the wait for the special by one turn, like a normal attack; at 0 it stays 0.
void Monster::Cookie() {
    SetTurnSpecial(__turnSpecial - 1);
}

}  // namespace Mirafen
