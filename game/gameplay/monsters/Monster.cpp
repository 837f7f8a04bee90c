/*
 * Runs a monster's life around its fights: saved progress, following the player, roaming the
 * nursery, care and animation. Init comes first, since it fetches the agent and animator, loads
 * the saved values and subscribes to the weather; Start calls it for wild monsters. Update then
 * acts by _state, which methods such as GoHome, ActivateOut and GoNursery set, some of them from a
 * tween's completion. Level, xp, love and knock-out are saved per species index unless isEnemy is
 * set, so monsters of one species on the player's side share them.
 */
#include "game/gameplay/monsters/Monster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Enum.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/menus/MenuPet.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/ComponentTweens.h"
#include "game/gameplay/world/DayNightManager.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REGISTER_ENUM(MonsterType, WOOD, WATER, FIRE, DARK, LIGHT, ULTIMATE);
ENGINE_REGISTER_ENUM(MonsterWeakness, FIRE, WOOD, WATER, LIGHT, DARK, ULTIMATE);
ENGINE_REGISTER_ENUM(MonsterState, None, Home, Walk, Fight);
ENGINE_REGISTER_COMPONENT(Monster, 0);
ENGINE_REFLECT(Monster, ENGINE_BASE(Selectable), ENGINE_FIELD(monsterIcon), ENGINE_FIELD(monsterColor),
               ENGINE_FIELD(isEvolution), ENGINE_FIELD(isLegendary), ENGINE_FIELD(isEnemy),
               ENGINE_FIELD(isStatic), ENGINE_FIELD(isWild), ENGINE_FIELD(enemyScale), ENGINE_FIELD(scale),
               ENGINE_FIELD(fightScale), ENGINE_FIELD(growthRate), ENGINE_FIELD(maxSize),
               ENGINE_FIELD(hideScale), ENGINE_FIELD(index), ENGINE_FIELD(specialTemplate),
               ENGINE_FIELD(mouthSpot), ENGINE_FIELD(target), ENGINE_FIELD(statsBar),
               ENGINE_FIELD(monsterType), ENGINE_FIELD(posRoaming), ENGINE_FIELD(_level));

using Loomkit::ADataManager;

namespace {

constexpr float FOLLOW_DISTANCE = 2;
constexpr float FOLLOW_SPEED = 3;
constexpr float OUT_SAMPLE_DISTANCE = 5;

std::string Key(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// The index comes first here, unlike in Key. Changing the order would lose the knock-outs already
// saved.
std::string DeadKey(int index) {
    return std::to_string(index) + Monster::DEAD;
}

DayNightManager* Weathers() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->dayNightManager.get() : nullptr;
}

}  // namespace

// A species without a saved level reads as 1. A value out of range is corrected in the result
// alone; the store changes when a caller such as Init passes the result to SetLevel.
int Monster::SavedLevel(int index) {
    std::string key = Key(MONSTER_LEVEL, index);
    int value = ADataManager::GetInt(key, 1);
    if (value < 1 || value > MAX_LEVEL) {
        int fixed = value < 1 ? 1 : MAX_LEVEL;
        engine::Log::Warning("[Monster] saved " + key + " holds " + std::to_string(value) + "; reading " +
                             std::to_string(fixed));
        return fixed;
    }
    return value;
}

float Monster::SavedXp(int index) {
    std::string key = Key(MONSTER_XP, index);
    // The finite test is needed for NaN, which would pass both comparisons.
    float value = ADataManager::GetFloat(key, 0);
    // Far beyond any level a player reaches: the level gain it would give is capped anyway.
    if (!std::isfinite(value) || value < 0 || value > 1e9f) {
        engine::Log::Warning("[Monster] saved " + key + " holds " + std::to_string(value) + "; reading 0");
        return 0;
    }
    return value;
}

int Monster::SavedLove(int index) {
    return ADataManager::GetInt(Key(MONSTER_LOVE, index), 0);
}

engine::NavMeshAgent* Monster::agent() const {
    return _agent.get();
}

engine::Animator* Monster::animator() const {
    return _animator.get();
}

void Monster::Awake() {
    Selectable::Awake();
}

void Monster::Start() {
    // Other monsters wait for a caller to run Init.
    if (!isWild) return;
    DataManager* data = dataManager();
    if (data && data->HasWildMonster(index)) {
        // A species already captured does not stand on the map again. Leaving before Init keeps it
        // off the minimap and out of the weather listeners.
        engine::Destroy(&gameObject());
        return;
    }
    if (GameScreens* screens = GameScreens::current) screens->AddToMap(&transform(), 0, {0, 0, 1, 1});
    Init();
    engine::Log::Info("[Monster] wild " + gameObject().name() + " (species " + std::to_string(index) +
                      ") stands on the map");
}

void Monster::Update() {
    float dt = static_cast<float>(engine::Time::deltaTime());
    switch (_state) {
        case MonsterState::None:
            // A winner still walking back when its fight ended.
            if (_isResetting) ResetAtInitialPosition();
            break;
        case MonsterState::Home:
            // Recovery time runs down just in the Home state, and it goes on below zero.
            if (isDead()) _regenTime -= dt;
            break;
        case MonsterState::Walk: {
            engine::NavMeshAgent* a = _agent.get();
            // Roaming needs an enabled agent that stands on the mesh; until then the monster falls
            // through to plain following.
            if (_isNursery && a && a->enabled() && a->isOnNavMesh()) {
                // Two points a second make a level in 50 seconds. The sum starts from the saved xp
                // and is saved again in each frame.
                SetXp(_xp() + 2 * dt);
                if (engine::Vec3::Distance(transform().position(), a->destination()) < 0.1f)
                    a->SetDestination(Target());
                if (_animator) _animator->SetBool("Walk", engine::Vec3::Magnitude(a->velocity()) >= 0.1f);
                break;
            }
            engine::Transform* t = target.get();
            if (!t) break;
            engine::Vector3 to = t->position();
            // The monster stands still within 2 units of its target and otherwise walks straight
            // at it at 3 units a second, moving the transform itself and not the agent.
            bool walk = engine::Vec3::Distance(transform().position(), to) > FOLLOW_DISTANCE;
            if (_animator) _animator->SetBool("Walk", walk);
            if (walk) {
                transform().LookAt(to);
                transform().SetPosition(transform().position() + transform().forward() * (FOLLOW_SPEED * dt));
            }
            break;
        }
        case MonsterState::Fight:
            UpdateFight();
            break;
    }
}

// The flag lives in the store, so a knock-out outlasts the object. An enemy reads as alive here
// even if the player's monster of that species is knocked out.
bool Monster::isDead() const {
    if (isEnemy) return false;
    return ADataManager::GetBool(DeadKey(index), false);
}

void Monster::SetIsDead(bool value) {
    if (_animator) _animator->SetBool("KnockOut", value);
    if (MonsterStatsBar* bar = statsBar.get()) {
        if (value)
            bar->KnockOut();
        else
            bar->Wake();
    }
    // An enemy shows the knock-out on its animator and bar, but saving it would knock out the
    // player's monster of the same species.
    if (!isEnemy) ADataManager::SetBool(DeadKey(index), value);
}

// Clamping here keeps _level at 1 or more, which EarnXp relies on when it divides by it.
void Monster::SetLevel(int value) {
    value = std::clamp(value, 1, MAX_LEVEL);
    if (MonsterStatsBar* bar = statsBar.get()) bar->SetLevel(value);
    _level = value;
    if (!isEnemy) ADataManager::SetInt(Key(MONSTER_LEVEL, index), value);
}

float Monster::_xp() const {
    return SavedXp(index);
}

// Turns each full 100 points into a level and keeps the rest: 250 gives two levels and leaves 50.
// A negative or non-finite value counts as 0.
void Monster::SetXp(float v) {
    if (!std::isfinite(v) || v < 0) v = 0;
    __xp = v;
    double levels = std::floor(static_cast<double>(v) / 100.0);
    __xp = std::fmod(v, 100.f);
    if (levels >= 1) {
        // At the player's highest level a nursery monster gains no more levels. Returning before
        // the save leaves the stored xp just under 100, so the level comes soon after the player's
        // limit rises.
        if (_isNursery && PLAYER && _level >= PLAYER->MaxLevel()) return;
        // Capped while still a double, because converting a double too large for int is undefined.
        LevelUp(static_cast<int>(std::min<double>(levels, MAX_LEVEL)));
    }
    if (MonsterStatsBar* bar = statsBar.get()) bar->SetXp(__xp);
    if (!isEnemy) ADataManager::SetFloat(Key(MONSTER_XP, index), __xp);
}

// Later changes build on __love in memory, unlike xp, which is read from the store again.
void Monster::SetLove(int value) {
    __love = value;
    if (!isEnemy) ADataManager::SetInt(Key(MONSTER_LOVE, index), value);
}

void Monster::LevelUp(int n) {
    ResourcesManager* resources = resourcesManager();
    Game* g = game();
    if (resources && g && g->trash)
        if (auto fx = resources->GetFX("LevelUpEffect"))
            engine::Instantiate(fx, transform().position(), engine::Quat::Euler({-90, 0, 0}), g->trash.get());
    if (_animator) _animator->SetTrigger("Attack");
    // Added as long long so that a large n cannot overflow before the cap; SetLevel then shows and
    // saves the result.
    SetLevel(static_cast<int>(std::min<long long>(static_cast<long long>(_level) + n, MAX_LEVEL)));
    // Levels gained in the nursery come without healing and without the sound.
    if (!_isNursery) {
        if (MonsterStatsBar* bar = statsBar.get()) bar->Heal(1);
        PlaySfx("LevelUp", 1.f);
    }
}

void Monster::LoadLevel() {
    SetLevel(SavedLevel(index));
}

// Grows a base size by growthRate for each level, up to maxSize: size 1 with rate 0.1 gives 1.5 at
// level 5. Home, enemy and fight sizes share this rule.
float Monster::GetGrowthRatio(float size) const {
    return std::min(maxSize, size + growthRate * static_cast<float>(_level));
}

float Monster::GetScale() const {
    return GetGrowthRatio(scale);
}

float Monster::GetFightScale() const {
    return GetGrowthRatio(fightScale);
}

void Monster::EarnXp(int enemyLevel) {
    float f = isLegendary ? 1.25f : 1.f;
    // A level 10 monster that beats a level 5 one earns 50, or 62.5 if legendary; at level 5
    // against level 10 it earns 200, two levels at once. A level 20 against a level 1 would get 5
    // and is raised to the minimum of 10.
    float gain = f * static_cast<float>(enemyLevel) / static_cast<float>(_level) * 100.f;
    SetXp(_xp() + std::max(10.f, gain));
}

// Can run more than once on the same monster, so what it sets up must bear repeating.
void Monster::Init() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _animator = GetComponentInChildren<engine::Animator>(true);
    engine::Ref<Monster> self(this);
    _refreshAction = [self] {
        Monster* m = self.get();
        if (m && GameScreens::current) GameScreens::current->RefreshSpecial(m->__turnSpecial);
    };
    _speed = _agent ? _agent->speed() : 0;
    _energy = 100;
    // The bar is set up before the level, love and xp below, whose setters write to it.
    if (MonsterStatsBar* bar = statsBar.get()) bar->Init(this);
    if (!outline) outline = GetComponentInChildren<engine::Outline>(true);
    if (outline)
        outline->SetColor(isEnemy ? engine::Color{1, 0, 0, 1}
                                  : engine::Color{255 / 255.f, 235 / 255.f, 4 / 255.f, 1});
    if (isEnemy) {
        // An enemy keeps the level it was given; passing it through the setter clamps it and shows
        // it on the bar.
        SetLevel(_level);
        if (!isStatic) _state = MonsterState::Walk;
    } else {
        SetLevel(SavedLevel(index));
        SetLove(SavedLove(index));
        // Shows the saved xp on the bar and turns a stored 100 or more into levels. It must follow
        // SetLevel, because LevelUp adds to _level.
        SetXp(_xp());
        if (_agent) _agent->SetEnabled(false);
        _state = MonsterState::Home;
        bool dead = isDead();
        SetIsDead(dead);
        if (dead) {
            DataManager* data = dataManager();
            // Picks up the remaining time that OnDestroy handed over, so that Update goes on
            // counting from there.
            _regenTime = data ? data->GetHealTime(index) : -1;
        }
    }
    SubscribeWeather();
    if (DayNightManager* weathers = Weathers()) {
        // The listener hears of later changes alone, so the weather of the moment is applied here
        // once.
        auto [weather, night] = weathers->GetCurrentWeather();
        WeatherBonus(weather, night);
    }
}

void Monster::SubscribeWeather() {
    DayNightManager* weathers = Weathers();
    // Initialised again (seated after a capture, hatched, evolved): the listener stays single.
    if (_weatherSource.get() == weathers && _weatherHandle) return;
    // The old listener goes before a new one is added, since the new handle overwrites the one
    // needed to remove it.
    UnsubscribeWeather();
    if (!weathers) return;
    _weatherSource = weathers;
    _weatherHandle =
        weathers->onWeatherChanged.Add(this, [this](Weather w, bool night) { WeatherBonus(w, night); });
}

void Monster::UnsubscribeWeather() {
    if (auto* source = static_cast<DayNightManager*>(_weatherSource.get()))
        source->onWeatherChanged.Remove(_weatherHandle);
    _weatherSource = nullptr;
    _weatherHandle = 0;
}

void Monster::WeatherBonus(Weather weather, bool night) {
    int type = static_cast<int>(monsterType);
    // Light is boosted by day, dark by night and ultimate at any time; another type is boosted
    // when its number equals the weather's. The order of both enums therefore matters, and
    // reordering either changes which weather helps whom.
    _isBoosted = (monsterType == MonsterType::LIGHT && !night) ||
                 (monsterType == MonsterType::DARK && night) || type == static_cast<int>(weather) ||
                 monsterType == MonsterType::ULTIMATE;
    if (MonsterStatsBar* bar = statsBar.get())
        if (bar->iTypeBonus) bar->iTypeBonus->gameObject().SetActive(_isBoosted);
}

void Monster::OnDestroy() {
    Selectable::OnDestroy();
    // Also at quit, so a knocked-out monster's remaining time survives a restart.
    if (DataManager* data = dataManager(); data && isDead()) data->SetHealTime(index, _regenTime);
    // The listener captures this, so it must not outlast the monster.
    UnsubscribeWeather();
}

// Gives null when the player, its state manager or its out state is absent; ActivateOut then
// leaves the monster walking without a target, which Update takes as standing still.
engine::Transform* Monster::FollowPoint() {
    Player* p = PLAYER;
    PlayerStateManager* manager = p ? p->stateManager.get() : nullptr;
    PlayerOutState* out = manager ? manager->outState.get() : nullptr;
    return out ? out->followPoint.get() : nullptr;
}

void Monster::Stop() {
    if (_agent) _agent->SetEnabled(false);
    if (_animator) _animator->SetBool("Walk", false);
}

void Monster::GoHome() {
    if (_agent) _agent->SetEnabled(false);
    // The position is relative to the parent, so the monster must already hang under its place at
    // home.
    transform().SetLocalPosition(engine::Vec3::zero);
    transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    float s = GetScale();
    transform().SetLocalScale({s, s, s});
    _fightTarget = nullptr;
    _state = MonsterState::None;
    if (_animator) _animator->SetBool("Walk", false);
    // A former enemy belongs to the player from here on, and the setters begin to save its
    // progress.
    isEnemy = false;
}

void Monster::ActivateOut(engine::Transform* follow) {
    engine::NavMeshHit hit;
    // Without walkable ground within reach, the state, target and position stay as they were.
    if (!engine::NavMesh::SamplePosition(transform().position(), OUT_SAMPLE_DISTANCE, hit)) {
        engine::Log::Warning("[Monster] " + gameObject().name() +
                             " finds no walkable ground within 5; it stays");
        return;
    }
    transform().SetPosition(hit.position);
    // The agent is warped to the same point, so that its position agrees with the transform's.
    if (_agent) _agent->Warp(hit.position);
    target = follow;
    _state = MonsterState::Walk;
}

void Monster::FollowPlayer() {
    engine::Transform* couch = transform().parent();
    engine::Ref<Monster> self(this);
    engine::Transform* landing = couch && couch->childCount() > 0 ? couch->GetChild(0) : nullptr;
    // On a couch higher than 1 the first child marks the landing point. The monster is a child of
    // the couch too, so if it comes first there is no marker, and it sets out without the jump.
    if (couch && couch->localPosition().y > 1 && landing == &transform()) {
        engine::Log::Warning("[Monster] the raised couch " + couch->gameObject().name() +
                             " has no landing point");
        landing = nullptr;
    }
    if (couch && couch->localPosition().y > 1 && landing) {
        engine::tween::Jump(transform(), landing->position(), 1, 1, 0.5f)
            .SetEase(engine::tween::Ease::Linear)
            .OnComplete([self] {
                // The follow point is looked up on landing, half a second later, and not when the
                // jump starts.
                if (Monster* m = self.get()) m->ActivateOut(FollowPoint());
            });
        return;
    }
    ActivateOut(FollowPoint());
}

void Monster::GoToArena() {
    Stop();
    if (Player* p = PLAYER) {
        // Taking the player's place first makes ActivateOut search for ground around the player.
        transform().SetPosition(p->transform().position());
        transform().SetRotation(p->character ? p->character->rotation() : p->transform().rotation());
    }
    ActivateOut(FollowPoint());
}

void Monster::GoInStreetAfterFight(engine::Transform* follow) {
    if (_agent) _agent->SetEnabled(false);
    if (follow) {
        transform().SetPosition(follow->position());
        transform().SetRotation(follow->rotation());
    }
    float s = GetGrowthRatio(isEnemy ? enemyScale : scale);
    transform().SetLocalScale({s, s, s});
    ActivateOut(follow);
    _fightTarget = nullptr;
    // Each return to the street costs a third of the love, with the fraction dropped: 90 becomes
    // 60 and 50 becomes 33.
    SetLove(static_cast<int>(static_cast<float>(__love) / 1.5f));
}

void Monster::GoEatCookie() {
    if (_animator) _animator->SetBool("Walk", true);
    // Remembered before the walk begins, because the callback sends the agent back here after 1.25
    // seconds.
    engine::Vector3 back = transform().position();
    engine::Transform* point = FollowPoint();
    if (_agent && point) _agent->SetDestination(point->position());
    InvokeCallback(
        1.25f,
        [this, back] {
            if (_agent) _agent->SetDestination(back);
        },
        false);
}

// Picks a random point in the rectangle between the two corners, at the monster's own height.
// Without both corners it returns the current position, so the agent has nowhere to go.
engine::Vector3 Monster::Target() const {
    engine::Vector3 here = transform().position();
    if (posRoaming.size() < 2 || !posRoaming[0] || !posRoaming[1]) return here;
    engine::Vector3 a = posRoaming[0]->position();
    engine::Vector3 b = posRoaming[1]->position();
    float x = engine::Random::Range(a.x, b.x);
    float z = engine::Random::Range(a.z, b.z);
    return {x, here.y, z};
}

void Monster::GoNursery(const std::vector<engine::Ref<engine::Transform>>& posRoam,
                        const engine::Vector3& to) {
    if (_agent) _agent->SetEnabled(false);
    isEnemy = false;
    if (_animator) _animator->SetBool("Walk", true);
    // With the state at None and the agent off, neither Update nor the agent moves the monster
    // while the tween carries it in. Its completion turns both back on.
    _state = MonsterState::None;
    transform().LookAt(to);
    float s = GetScale();
    transform().SetLocalScale({s, s, s});
    _fightTarget = nullptr;
    // Switches on the xp gain over time, the limit at the player's highest level and the quiet
    // LevelUp.
    _isNursery = true;
    posRoaming.assign(posRoam.begin(), posRoam.end());
    if (posRoaming.size() < 2)
        engine::Log::Warning("[Monster] the nursery needs two corners; " + gameObject().name() +
                             " stands still");
    engine::Ref<Monster> self(this);
    engine::tween::Move(transform(), to, 0.5f).OnComplete([self] {
        Monster* m = self.get();
        if (!m) return;
        if (m->_agent) m->_agent->SetEnabled(true);
        m->_state = MonsterState::Walk;
        if (m->_agent) m->_agent->SetDestination(m->Target());
    });
}

void Monster::HideUnHideHome() {
    // Stops an unfinished toggle, so that quick calls do not leave two scale tweens pulling in
    // opposite directions.
    engine::tween::Kill(&transform(), false);
    engine::tween::Scale(transform(), _isHidden ? GetScale() : hideScale, 0.25f);
    _isHidden = !_isHidden;
}

void Monster::Eat() {
    if (_animator) _animator->SetTrigger("Attack");
    engine::Ref<Monster> self(this);
    engine::tween::Scale(transform(), transform().localScale() * 1.1f, 0.5f)
        .SetEase(engine::tween::Ease::OutBounce)
        .OnComplete([self] {
            Monster* m = self.get();
            if (!m) return;
            if (m->_animator) m->_animator->SetBool("Walk", true);
            // Worked out again on completion, because the meal's xp may have raised the level, and
            // with it the size, since the tween began.
            float s = m->GetScale();
            m->transform().SetLocalScale({s, s, s});
            m->InvokeCallback(
                0.5f,
                [m] {
                    if (m->_animator) m->_animator->SetBool("Walk", false);
                },
                false);
        });
    // A meal is worth exactly one level: with 40 points saved, the total of 140 gives a level and
    // leaves 40.
    SetXp(_xp() + 100);
    PlaySfx("Chew");
    PlaySfx("Training");
    PlaySfx("LevelUp", 1.f);
}

void Monster::Training(int value) {
    engine::tween::Kill(&transform(), true);
    float s = GetGrowthRatio(isEnemy ? enemyScale : scale);
    // Starting from the plain size keeps quick repeated training from building each bounce on the
    // last.
    transform().SetLocalScale({s, s, s});
    _energy -= _level < 10 ? 4 : 6;
    SetLove(__love - 1);
    // Below level 5 training counts double: a value of 20 gives 40 points at level 4 and 20 at
    // level 5.
    SetXp(_xp() + static_cast<float>(_level < 5 ? value * 2 : value));
    ResourcesManager* resources = resourcesManager();
    Game* g = game();
    if (resources && g && g->trash)
        if (auto fx = resources->GetFX("XpDroppableEffect"))
            engine::Instantiate(fx, transform().position() + 1.5f * transform().up(),
                                engine::Quaternion(1, 0, 0, 0), g->trash.get());
    engine::tween::Sequence bounce = engine::tween::NewSequence();
    bounce.Append(engine::tween::Scale(transform(), 1.25f * s, 0.15f).SetEase(engine::tween::Ease::OutBounce))
        .Append(engine::tween::Scale(transform(), 1.5f * s, 0.25f).SetEase(engine::tween::Ease::OutBounce))
        .Append(engine::tween::Scale(transform(), s, 0.3f).SetEase(engine::tween::Ease::OutCubic));
    // Gives the sequence the transform as its target, so that the Kill at the start of the next
    // training finds it.
    bounce.SetTarget(&transform());
}

// The visible recovery, with effect, cry and sounds. Reset also clears the knock-out, but
// silently, and puts the monster back in its place.
void Monster::Revive() {
    ResourcesManager* resources = resourcesManager();
    Game* g = game();
    if (resources && g && g->trash)
        if (auto fx = resources->GetFX("ReviveEffect"))
            engine::Instantiate(fx, transform().position(), engine::Quat::Euler({-90, 0, 0}), g->trash.get());
    std::string cry = "Monster" + std::to_string(index);
    PlaySfx(cry.c_str());
    PlaySfx("Heal");
    PlaySfx("Training");
    if (_animator) _animator->SetBool("KnockOut", false);
    SetIsDead(false);
    if (_animator) _animator->SetTrigger("Attack");
}

void Monster::Generate() {
    // Cleared before the test below, because isDead answers false for an enemy. A knocked-out
    // monster keeps its present size and does not grow in.
    isEnemy = false;
    if (isDead()) return;
    if (_animator) _animator->SetTrigger("Attack");
    engine::tween::Scale(transform(), GetScale(), 1.f);
}

void Monster::Reset() {
    if (_animator) _animator->SetBool("KnockOut", false);
    SetIsDead(false);
    transform().SetLocalPosition(engine::Vec3::zero);
    transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    float s = GetScale();
    transform().SetLocalScale({s, s, s});
    _fightTarget = nullptr;
}

void Monster::Petting() {
    engine::tween::Kill(&transform(), true);
    transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    float s = GetGrowthRatio(isEnemy ? enemyScale : scale);
    transform().SetLocalScale({s, s, s});
    if (MonsterStatsBar* bar = statsBar.get()) bar->Heal(1);
    if (__love < 100) {
        SetLove(__love + 2);
        _energy -= 5;
        // Reached just on the petting that takes love from below 100 to 100 or more, such as 98 to
        // 100, so the button is refreshed once and not on later pettings.
        if (__love >= 100)
            if (Game* g = game())
                if (g->menuPet) g->menuPet->SetEvolveButton(this);
    }
    // Left alone the wiggle would last 2.25 seconds, but the squash below ends after 0.75, and its
    // completion kills the wiggle and eases rotation and size back. The kill finds the wiggle by
    // its target.
    engine::tween::Sequence wiggle = engine::tween::NewSequence();
    wiggle
        .Append(
            engine::tween::RotateLocal(transform(), {0, -20, 0}, 0.15f).SetEase(engine::tween::Ease::Linear))
        .Append(engine::tween::RotateLocal(transform(), {0, 40, 0}, 0.35f)
                    .SetEase(engine::tween::Ease::InOutCubic)
                    .SetLoops(6, engine::tween::LoopType::Yoyo));
    wiggle.SetTarget(&transform());
    engine::Ref<Monster> self(this);
    engine::tween::Scale(transform(), engine::Vector3(1.3f * s, 0.6f * s, 1.3f * s), 0.75f)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([self, s] {
            Monster* m = self.get();
            if (!m) return;
            engine::tween::Kill(&m->transform(), true);
            engine::tween::RotateLocal(m->transform(), engine::Vec3::zero, 0.25f);
            engine::tween::Scale(m->transform(), s, 0.3f).SetEase(engine::tween::Ease::InOutBack);
        });
}

void Monster::EvolveAnimation(std::function<void()> action, float to) {
    for (auto& renderer : meshes) {
        if (!renderer) continue;
        for (const auto& material : renderer->materials())
            if (material) engine::tween::MaterialColor(material, {0.5f, 0.5f, 0.5f, 1}, 0.5f, renderer.get());
    }
    // Six loops of 0.35 seconds take 2.1 seconds. The even number brings the monster back to its
    // starting size before action runs; the grey tint stays.
    engine::tween::Scale(transform(), to, 0.35f)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(6, engine::tween::LoopType::Yoyo)
        .OnComplete([action = std::move(action)] {
            if (action) action();
        });
}

// Lists the colours mesh by mesh in material order. Null meshes and materials are left out, so an
// index in the result need not match a material slot.
std::vector<engine::Color> Monster::GetColors() {
    std::vector<engine::Color> colors;
    for (auto& renderer : meshes) {
        if (!renderer) continue;
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            colors.push_back(material->color());
            engine::Log::Info(material->name);
        }
    }
    return colors;
}

void Monster::AttackAnimation() {
    // Looked up here as well, so that the animation also plays on a monster whose Init has not
    // run.
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
    if (_animator) _animator->SetTrigger("Attack");
}

}  // namespace Mirafen
