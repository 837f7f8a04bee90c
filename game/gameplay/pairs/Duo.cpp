/*
 * Runs a trainer and monster pair on the map, from its walk to its defeat. Start claims a role for
 * the pair and gives it a monster, whose level follows the player's team. Update keeps the pair
 * walking until LaunchClash marks it as fighting. When the pair loses, EndFight begins a chain of
 * delayed callbacks: HandOver, then the payment, then Vanish. The isAlive flag, cleared by
 * EndFight, keeps that chain from starting twice and stops Reset from touching the pair while it
 * runs.
 */
#include "game/gameplay/pairs/Duo.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/Enum.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/world/BadgesTrophees.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Duo, 0);
ENGINE_REFLECT(Duo, ENGINE_BASE(Selectable), ENGINE_FIELD(isStatic), ENGINE_FIELD(isBoss),
               ENGINE_FIELD(element), ENGINE_FIELD(generosityXp), ENGINE_FIELD(generosityDrop),
               ENGINE_FIELD(monsterSpot), ENGINE_FIELD(monsterSpots), ENGINE_FIELD(trainer),
               ENGINE_FIELD(monster), ENGINE_FIELD(warning), ENGINE_FIELD(skins));

namespace {

constexpr engine::Color RED{1, 0, 0, 1};
constexpr float ARRIVED = 0.1f;
constexpr int BOSS_MONEY = 250;

// Null while there is no game or no map, so callers must test the result.
Map* CurrentMap() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->map.get() : nullptr;
}

// Without a map it counts as day.
bool IsNight() {
    Map* map = CurrentMap();
    return map && map->isNight();
}

// The team's lowest and highest levels; false when the team is empty.
bool TeamLevels(int& lo, int& hi) {
    Player* p = Loomkit::MFBehaviour::PLAYER;
    if (!p) return false;
    bool any = false;
    for (const engine::Ref<Monster>& m : p->monsters) {
        const Monster* member = m.get();
        if (!member) continue;
        int l = member->level();
        // The first living member seeds both bounds, so the caller's starting values do not
        // matter. Levels 4, 9 and 6 give lo 4 and hi 9.
        lo = any ? std::min(lo, l) : l;
        hi = any ? std::max(hi, l) : l;
        any = true;
    }
    return any;
}

// Inclusive bounds, as the level rules read.
int Draw(int min, int max) {
    // The integer Range leaves out its upper bound, hence the + 1: Draw(1, 4) can give 4.
    return engine::Random::Range(min, max + 1);
}

}  // namespace

void Duo::Start() {
    isAlive = true;
    // Must be found before SetWalk, which does nothing without an animator. In the same way the
    // agent below must be set before WalkToRandomSpot.
    _animator = trainer ? trainer->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (!isStatic) {
        SetWalk(true);
        _agent = trainer ? trainer->GetComponentInChildren<engine::NavMeshAgent>(true) : nullptr;
        WalkToRandomSpot();
    }
    if (outline) {
        outline->SetEnabled(false);
        outline->SetColor(RED);
    }
    ShuffleMesh();
    // Has to come before SetMonster: the role flags it sets are read when the new monster gets its
    // level.
    SeMob();
    SetMonster();
    if (trainer)
        if (GameScreens* minimap = GameScreens::current) minimap->AddToMap(&trainer->transform(), 0, RED);
}

void Duo::Update() {
    if (_isFighting || isStatic) return;
    engine::NavMeshAgent* agent = _agent.get();
    // A disabled agent has no path to measure, so it is ruled out before the distance is read.
    // Once WalkToRandomSpot has dropped the agent, this test fails and the pair stays put.
    if (agent && agent->isActiveAndEnabled() && agent->remainingDistance() < ARRIVED) WalkToRandomSpot();
}

void Duo::OnDestroyNotQuitting() {
    // The go-out handler captures this pair, so it must be removed before the pair is gone. It is
    // removed from the player it was added to, which is remembered for this purpose.
    if (Player* source = _goOutSource.get(); source && _goOutHandle) source->onGoOut.Remove(_goOutHandle);
    _goOutHandle = 0;
    _goOutSource = nullptr;
    if (trainer)
        if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&trainer->transform());
}

void Duo::WalkToRandomSpot() {
    engine::NavMeshAgent* agent = _agent.get();
    Map* map = CurrentMap();
    // With no map yet the agent is kept, so Update can try again later.
    if (!agent || !map) return;
    if (engine::Transform* spot = map->GetRandomDestination())
        agent->SetDestination(spot->position());
    else
        _agent = nullptr;  // nowhere to walk (logged by the map): the pair stands from now on
}

void Duo::SetWalk(bool walk) {
    if (engine::Animator* a = _animator.get()) a->SetBool("Walk", walk);
}

void Duo::Select() {
    Selectable::Select();
    if (monster) monster->Select();
}

void Duo::Deselect() {
    Selectable::Deselect();
    if (monster) monster->Deselect();
}

void Duo::ShuffleMesh() {
    if (skins.empty()) return;
    // One index is drawn, then the loop switches every other skin off as well, so a reshuffle
    // leaves no earlier skin showing.
    int chosen = engine::Random::Range(0, static_cast<int>(skins.size()));
    for (size_t i = 0; i < skins.size(); ++i)
        if (engine::GameObject* skin = skins[i].get()) skin->SetActive(static_cast<int>(i) == chosen);
}

// Hands out roles in order of arrival, through flags kept on the map: the first pair becomes the
// lowest, the second the highest, and later pairs get no role. It then subscribes to the player's
// walk-outs.
void Duo::SeMob() {
    if (Map* map = CurrentMap()) {
        if (!map->lowestMobSet) {
            map->lowestMobSet = true;
            isLowest = true;
        } else if (!map->highestMobSet) {
            map->highestMobSet = true;
            // One chance in five that the highest pair is the five-times kind instead.
            if (engine::Random::Range(0, 5) == 0)
                isHighestX5 = true;
            else
                isHighest = true;
        }
    }
    Player* p = PLAYER;
    // A non-zero handle means the pair is subscribed already, and a second subscription would set
    // the level twice per walk-out.
    if (!p || _goOutHandle) return;
    _goOutSource = p;
    // The monster and the hour are looked up at each walk-out, so a monster replaced by Reset and
    // a change to night are both taken into account.
    _goOutHandle = p->onGoOut.Add(this, [this](int petLevel) {
        if (!monster) return;
        if (IsNight())
            SetMonsterLevelNight(petLevel);
        else
            SetMonsterLevel(petLevel);
    });
}

// A monster already assigned is adopted and keeps its place; otherwise one is drawn from the
// catalogue.
void Duo::SetMonster() {
    if (Monster* m = monster.get()) {
        m->isEnemy = true;
        m->owner = this;
        m->Init();
        // Added to the pair's level, not assigned, which is why Reset sets level to zero before it
        // calls SetMonster again.
        level += m->level();
        return;
    }
    SetMonsterToCreate();
}

void Duo::SetMonsterToCreate() {
    Game* g = GAME;
    MenuAdopt* adopt = g ? g->menuAdopt.get() : nullptr;
    if (!adopt) {
        engine::Log::Error("[Duo] " + gameObject().name() + " finds no monster catalogue");
        return;
    }
    const std::vector<MonsterAdopt>& entries = adopt->bMonsters;
    // The last nbMonsterToIgnore entries are left out of the draw: 12 entries with 3 ignored leave
    // indices 0 to 8. The result can be zero or negative, in which case the search below finds
    // nothing and the method stops with an error.
    int usable = static_cast<int>(entries.size()) - std::max(adopt->nbMonsterToIgnore, 0);
    // The redraw below ends only if some usable entry is not legendary.
    bool anyOrdinary = false;
    for (int i = 0; i < usable && !anyOrdinary; ++i)
        anyOrdinary = !entries[static_cast<size_t>(i)].isLegendary;
    if (!anyOrdinary) {
        engine::Log::Error("[Duo] " + gameObject().name() + " has no species to draw: the first " +
                           std::to_string(std::max(usable, 0)) + " catalogue entries are all legendary");
        return;
    }
    int index = engine::Random::Range(0, usable);
    // Drawing again on a legendary gives each ordinary entry the same chance.
    while (entries[static_cast<size_t>(index)].isLegendary)
        index = engine::Random::Range(0, usable);
    CreateNewMonster(entries[static_cast<size_t>(index)]);
}

void Duo::CreateNewMonster(const MonsterAdopt& entry) {
    engine::GameObject* created = entry.monster
                                      ? engine::Instantiate(entry.monster, transform().position(),
                                                            engine::Quaternion(1, 0, 0, 0), &transform())
                                      : nullptr;
    Monster* m = engine::IsAlive(created) ? created->GetComponent<Monster>() : nullptr;
    if (!m) {
        engine::Log::Error("[Duo] species " + std::to_string(entry.index) + " has no monster template");
        // A template without a Monster component has still been instantiated under this pair, so
        // the object is removed again.
        if (engine::IsAlive(created)) engine::Destroy(created);
        return;
    }
    monster = m;
    m->owner = this;
    m->isEnemy = true;
    m->isWild = false;
    // A negative request means a draw from the team's range. It comes before level is added to
    // below, so the pair counts the level just set.
    SetMonsterLevel(-1);
    m->Init();
    m->GoInStreetAfterFight(monsterSpot.get());
    level += m->level();
}

void Duo::SetMonsterLevel(int requested) {
    ApplyLevel(requested, Rule::Day);
}

void Duo::SetMonsterLevelNight(int requested) {
    ApplyLevel(requested, Rule::Night);
}

// Picks a base level from the team or from the requested level, then lets the pair's role replace
// it. An empty team gives no range to work from, so the level is simply 1 to 4.
void Duo::ApplyLevel(int requested, Rule rule) {
    Monster* m = monster.get();
    if (!m) return;
    int lo = 0;
    int hi = 0;
    if (!TeamLevels(lo, hi)) {
        m->SetLevel(Draw(1, 4));
        return;
    }
    if (_isFighting) return;
    // Day offsets run from -5 to 5 and night offsets from -1 to 5, so nights lean towards stronger
    // monsters.
    const int minOffset = rule == Rule::Day ? -5 : -1;
    int base;
    if (requested < 0) {
        int d = Draw(minOffset, 5);
        // A range that ends at or below lo gives lo.
        base = engine::Random::Range(lo, hi + d);
    } else {
        // A requested level of 10 gives 5 to 15 by day and 9 to 15 by night.
        base = requested + Draw(minOffset, 5);
    }
    // A low request with a negative offset can fall to zero or below, so level 1 is the floor.
    int value = std::max(1, base);
    // The order matters: lowest wins over five-times, which wins over highest. Five-times turns 12
    // into 60 unless MAX_LEVEL is smaller, and multiplies in 64 bits to avoid overflow. By day
    // only the pair marked highest takes hi, while at night each remaining pair has one chance in
    // four.
    if (isLowest)
        value = lo;
    else if (isHighestX5)
        value = static_cast<int>(std::min<long long>(5LL * value, Monster::MAX_LEVEL));
    else if (rule == Rule::Day ? isHighest : engine::Random::Range(0, 4) == 1)
        value = hi;
    m->SetLevel(value);
}

void Duo::LaunchClash() {
    if (warning) {
        warning->gameObject().SetActive(true);
        warning->Play();
    }
    SetWalk(false);
    if (!isStatic) {
        if (engine::NavMeshAgent* agent = _agent.get()) {
            // The agent stays off during the fight so that it does not steer the trainer away from
            // facing the player. Reset turns it on again.
            agent->SetEnabled(false);
            if (PLAYER) agent->transform().LookAt(PLAYER->transform().position(), transform().up());
        }
    }
    // Engaged from here on: a day/night switch or a walk-out during the fight keeps the monster's level.
    _isFighting = true;
    Player* p = PLAYER;
    PlayerStateManager* states = p ? p->stateManager.get() : nullptr;
    PlayerOutState* out = states ? states->outState.get() : nullptr;
    if (out && monster) {
        out->Agro(monster.get());
        out->StopMoving();
    }
    // Without a selected monster on the player's side the target is left as it was.
    if (monster && p && p->selectedMonster) monster->target = &p->selectedMonster->transform();
}

void Duo::FightStart() {
    // Set here too, so that a fight begun without LaunchClash also stops the walking.
    _isFighting = true;
    if (monster) monster->FightStart();
}

// The win argument is the pair's own: true plays Victory and stops there, false records the arena
// and starts the hand-over.
void Duo::EndFight(bool win) {
    // Ended already (a second press of Next): one hand-over, one reward.
    if (!isAlive) return;
    isAlive = false;
    if (engine::Animator* a = _animator.get()) a->SetTrigger(win ? "Victory" : "Lose");
    if (win) return;
    engine::Log::Info("[Duo] " + gameObject().name() + " is beaten" +
                      (isBoss ? " (boss " + engine::EnumName(element) + ")" : ""));
    Player* p = PLAYER;
    _winnerLevel = p && p->selectedMonster ? p->selectedMonster->level() : 0;
    // COUNT stands for no element, so a boss carrying it has no arena to record.
    if (isBoss && element != Elements::COUNT) {
        if (element == Elements::Wood) Game::RaiseQuestEvent("BadgeWood");
        int id = static_cast<int>(element) + 1;
        DataManager* data = DATAMANAGER;
        // The arena is recorded and the badges refreshed on the first defeat only.
        if (data && !data->IsArenaBeaten(id)) {
            data->BeatArena(id);
            if (Map* map = CurrentMap())
                if (map->badgesTrophees) map->badgesTrophees->UpdateBadges();
        }
    }
    InvokeCallback(
        GIVE_DELAY, [this] { HandOver(); }, false);
    Game::RaiseQuestEvent("Fight");
}

// Plays the giving animation, then pays after PAY_DELAY. The timer for Vanish is started just
// before the payment, so the trainer stays in view for VANISH_DELAY after the drops appear. For a
// boss, onBossDie comes last, when orbs, coins and badge are already out.
void Duo::HandOver() {
    if (engine::Animator* a = _animator.get()) a->SetTrigger("Give");
    InvokeCallback(
        PAY_DELAY,
        [this] {
            InvokeCallback(
                VANISH_DELAY, [this] { Vanish(); }, false);
            GiveMoneyToPlayer();
            if (isBoss) {
                GiveBadgeToPlayer();
                onBossDie.Invoke();
            }
        },
        false);
}

void Duo::Vanish() {
    PlaySfx("Disappear");
    engine::Vector3 at =
        (trainer ? trainer->transform().position() : transform().position()) + engine::Vec3::up * 0.6f;
    Game* g = GAME;
    // The puff is placed under the trash object, not under this pair, which is switched off just
    // below and would hide it.
    if (ResourcesManager* resources = RESOURCESMANAGER; resources && g && g->trash)
        if (auto fx = resources->GetFX("PuffEffect"))
            engine::Instantiate(fx, at, engine::Quat::Euler({-90, 0, 0}), g->trash.get());
    gameObject().SetActive(false);
    if (trainer)
        if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&trainer->transform());
}

// A big orb stands for ten small ones. Generosity 1.5 at level 9 gives 13.5, rounded up to 14, and
// night raises that to 21: two big and one small. Exactly 10 stays as ten small orbs, since only
// larger counts are split.
Duo::Orbs Duo::CountOrbs(int monsterLevel, float generosity, bool night) {
    float wanted = std::ceil(generosity * static_cast<float>(monsterLevel));
    // Infinite or NaN products count as 0, and the clamp keeps the conversion to an integer in
    // range. Negative results yield no orbs.
    long long n = std::isfinite(wanted) ? static_cast<long long>(std::clamp(wanted, -1.f, 1e7f)) : 0;
    // Halves go to the even neighbour: 1.5 -> 2, 10.5 -> 10.
    if (night) n = static_cast<long long>(std::nearbyint(static_cast<double>(n) * 1.5));
    Orbs orbs;
    if (n > 10) {
        orbs.big = static_cast<int>(n / 10);
        orbs.small = static_cast<int>(n % 10);
    } else if (n > 0) {
        orbs.small = static_cast<int>(n);
    }
    return orbs;
}

// A point 1.5 above and 2 in front of the trainer, or of the pair itself if there is no trainer.
engine::Vector3 Duo::DropPoint() const {
    const engine::Transform& t = trainer ? trainer->transform() : transform();
    return t.position() + engine::Vec3::up * 1.5f + t.forward() * 2.f;
}

void Duo::Place(const std::string& resource) const {
    Game* g = GAME;
    ResourcesManager* resources = RESOURCESMANAGER;
    if (!g || !g->trash || !resources) return;
    if (auto tpl = resources->GetTemplate(resource))
        engine::Instantiate(tpl, DropPoint(), engine::Quaternion(1, 0, 0, 0), g->trash.get());
}

// The chance argument is odds, so a larger value means a rarer drop. The draw lies between 0 and
// chance and succeeds when it truncates to 0: 4 gives one in four, and a positive value below 1
// always drops.
void Duo::DropResource(const std::string& resource, float chance) {
    float drawn = engine::Random::Range(0.f, chance);
    if (static_cast<int>(drawn) == 0) Place(resource);
}

void Duo::GiveMoneyToPlayer() {
    Monster* m = monster.get();
    Orbs orbs = CountOrbs(m ? m->level() : 0, generosityXp, IsNight());
    // Dividing by generosityDrop shortens the odds for a generous pair. Candy is drawn twice
    // independently, the second time 2.5 times rarer, so a pair can leave two.
    DropResource("CandyDroppable", CANDY_CHANCE / generosityDrop);
    DropResource("CandyDroppable", CANDY_CHANCE * 2.5f / generosityDrop);
    DropResource("CookieDroppable", COOKIE_CHANCE / generosityDrop);
    for (int i = 0; i < orbs.big; ++i)
        Place("BigXpDroppable");
    for (int i = 0; i < orbs.small; ++i)
        Place("XpDroppable");
    Player* p = PLAYER;
    if (!p) return;
    int id = static_cast<int>(element) + 1;
    DataManager* data = DATAMANAGER;
    int earned;
    // EndFight has already recorded the arena, so a boss's first defeat takes this branch too. An
    // element whose value is 3 pays 750.
    if (isBoss && data && data->IsArenaBeaten(id)) {
        earned = static_cast<int>(element) * BOSS_MONEY;
    } else {
        // The pet may be gone by now (walked home): its level at the end of the fight stands in.
        int petLevel = p->selectedMonster ? p->selectedMonster->level() : _winnerLevel;
        earned = GetMoney(petLevel);
    }
    // The purse stops at the largest int instead of wrapping round to a negative sum.
    p->SetMoney(SaturatingAdd(p->money(), earned));
    engine::Log::Info("[Duo] " + gameObject().name() + " hands over " + std::to_string(orbs.big) +
                      " big and " + std::to_string(orbs.small) + " small orbs and " + std::to_string(earned) +
                      " coins");
}

// Pays by how the monster's level L compares with the player's P, from 50 at half of P or less to
// 150 at one and a half times P or more. With both at 10, t is 0.5 and the pay is 100, shifted by
// a random -10 to 9.
int Duo::GetMoney(int playerLevel) {
    float P = static_cast<float>(playerLevel);
    float L = monster ? static_cast<float>(monster->level()) : 0.f;
    float t = 0;
    // The two bounds are equal only when P is 0, where the division is skipped and the base of 50
    // remains.
    if (0.5f * P != 1.5f * P) t = std::clamp((L - 0.5f * P) / P, 0.f, 1.f);
    int r = engine::Random::Range(-10, 10);
    return static_cast<int>(50.f + 100.f * t) + r;
}

void Duo::GiveBadgeToPlayer() {
    Place("Badge" + engine::EnumName(element));
}

void Duo::Reset(bool fullReset) {
    // Beaten and handing over (or gone): a refresh must not bring it back nor swap the monster it pays for.
    if (!isAlive) return;
    if (warning) warning->gameObject().SetActive(false);
    if (fullReset) {
        level = 0;
        if (Monster* m = monster.get()) engine::Destroy(&m->gameObject());
        // Cleared at once so that SetMonster draws a new monster and does not adopt the one being
        // destroyed.
        monster = nullptr;
        SetMonster();
    }
    ShuffleMesh();
    _isFighting = false;
    if (!isStatic) {
        // Undoes what LaunchClash switched off, so Update can send the pair walking again.
        if (engine::NavMeshAgent* agent = _agent.get()) agent->SetEnabled(true);
        SetWalk(true);
    }
    gameObject().SetActive(true);
}

}  // namespace Mirafen
