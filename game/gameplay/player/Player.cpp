/*
 * Holds the player's saved stocks, the team of pets on the map's couches, and the player's side of
 * a fight. Stock changes go through setters that both save the value and notify listeners, and
 * loading uses the same setters. The team is a list of handles that can go dead, so the code
 * counts and walks it through team(), and the next free couch follows from that count. For a
 * fight, InitBeforeFight must record the position before FightStart and EndFight run, since
 * EndFight puts the player back there.
 */
#include "game/gameplay/player/Player.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/monsters/MonsterAdopt.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/player/SkinManager.h"
#include "game/gameplay/props/Droppable.h"
#include "game/gameplay/props/PickupFx.h"
#include "game/gameplay/world/Map.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Player, -1);
ENGINE_REFLECT(Player, ENGINE_FIELD(animator), ENGINE_FIELD(rigidbody), ENGINE_FIELD(hands),
               ENGINE_FIELD(stateManager), ENGINE_FIELD(skinManager), ENGINE_FIELD(character),
               ENGINE_FIELD(fxWeather));

using Loomkit::ADataManager;

namespace {

// Local heights of the hands: ShowHands glides to the first, HideHands jumps to the second.
constexpr float HANDS_SHOWN_Y = -0.09f;
constexpr float HANDS_HIDDEN_Y = -0.5f;
constexpr float GROW_DURATION = 0.75f;

// A saved stock read back at launch: a negative count is not something the game ever saves.
int LoadStock(const char* key) {
    int value = ADataManager::GetInt(key, 0);
    if (value < 0) {
        engine::Log::Warning(std::string("[Player] saved ") + key + " holds " + std::to_string(value) +
                             ", which is no stock; reading 0");
        return 0;
    }
    return value;
}

}  // namespace

// Publishes this object as the shared PLAYER through which other behaviours, such as the hands'
// events, reach the player.
void Player::Awake() {
    MFBehaviour::Awake();
    PLAYER = this;
}

void Player::OnDestroy() {
    // Cleared only while it still points here, so destroying an old player after a new one has
    // awoken does not unregister the new one.
    if (PLAYER == this) PLAYER = nullptr;
    MFBehaviour::OnDestroy();
}

// Read from the saved data on each call; the other stocks are kept in members as well.
int Player::candies() const {
    return ADataManager::GetInt(CANDIES, 0);
}

void Player::SetCandies(int value) {
    // Listeners run before the value is saved, so one that needs the new count must use the
    // argument, as candies() still returns the old one.
    onCandyChange.Invoke(value);
    ADataManager::SetInt(CANDIES, value);
}

void Player::SetCookies(int value) {
    _cookies = value;
    onCookieChange.Invoke(value);
    ADataManager::SetInt(COOKIES, _cookies);
}

// Money is the only stock clamped in its setter, and its listeners also get the previous amount:
// going from 30 to -20 stores 0 and reports 0 and 30.
void Player::SetMoney(int value) {
    int previous = _money;
    _money = std::max(value, 0);
    ADataManager::SetInt(MONEY, _money);
    onMoneyChange.Invoke(_money, previous);
}

void Player::SetBoosts(int value) {
    _boosts = value;
    ADataManager::SetInt(BOOSTS, value);
    onBoostsChange.Invoke(value);
}

void Player::SetShields(int value) {
    _shields = value;
    ADataManager::SetInt(SHIELDS, value);
    onShieldsChange.Invoke(value);
}

void Player::Reset() {
    // The list must be empty before LoadDatas rebuilds the team, because each new pet's couch is
    // picked from the number of live pets; old ones still listed would push the new ones to later
    // couches.
    monsters.clear();
    // The pet that walked out lived on the old map.
    selectedMonster = nullptr;
    Init();
    LoadDatas();
}

void Player::Init() {
    ShowHands();
    if (PlayerStateManager* manager = stateManager.get())
        if (PlayerHomeState* home = manager->homeState.get()) manager->SwitchState(home);
    // A tween still running on this transform would pull the player away from the start position
    // set below.
    engine::tween::Kill(static_cast<const void*>(&transform()));
    Map* map = game() ? game()->map.get() : nullptr;
    if (map && map->playerPos) {
        transform().SetPosition(map->playerPos->position());
        transform().SetRotation(map->playerPos->rotation());
    }
}

// Using the setters tells listeners the starting values and writes them back, so a negative count
// that LoadStock read as 0 is also replaced by 0 in the save.
void Player::LoadDatas() {
    SetCandies(LoadStock(CANDIES));
    SetCookies(LoadStock(COOKIES));
    SetMoney(LoadStock(MONEY));
    SetBoosts(LoadStock(BOOSTS));
    SetShields(LoadStock(SHIELDS));
    if (ADataManager::HasKey(MONSTER_TEAM)) SetupMonsterTeam(LoadTeam(true));
    engine::Log::Info("[Player] " + std::to_string(team().size()) + " monsters on the couches");
}

// All or nothing: "[3, 7]" gives species 3 and 7, while "[3, true]" gives an empty team. With
// report off, an unreadable list is dropped without a warning.
std::vector<int> Player::LoadTeam(bool report) {
    std::vector<int> team;
    if (!ADataManager::HasKey(MONSTER_TEAM)) return team;
    std::string text = ADataManager::GetString(MONSTER_TEAM, "[]");
    // Exceptions are turned off, so malformed text yields a discarded value, which is not an array
    // and ends up as unreadable.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    bool readable = json.is_array();
    if (readable)
        for (const auto& entry : json) {
            // The range is checked on the wide type first, as a number too big for int would
            // otherwise turn into some other species index.
            if (!entry.is_number_integer() || entry.get<long long>() < INT_MIN ||
                entry.get<long long>() > INT_MAX) {
                readable = false;
                break;
            }
            team.push_back(entry.get<int>());
        }
    if (readable) return team;
    if (report)
        engine::Log::Warning("[Player] saved MONSTER_TEAM \"" + text +
                             "\" is not a list of species; no team is built");
    return {};
}

// An unknown species takes no couch: if the second of three saved pets is skipped, the third sits
// on the second couch. The saved list is not rewritten here, so skipped pets stay in it until the
// next SaveTeam.
void Player::SetupMonsterTeam(const std::vector<int>& indexes) {
    GameScreens* adopt = GameScreens::current;
    if (!adopt) {
        engine::Log::Error("[Player] no species catalogue: the monster team cannot be built");
        return;
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        const MonsterAdopt* entry = adopt->FindSpecies(indexes[i]);
        if (!entry) {
            engine::Log::Warning("[Player] saved team member " + std::to_string(i) + " is species " +
                                 std::to_string(indexes[i]) + ", which the catalogue does not hold; skipped");
            continue;
        }
        if (!CanTakeMonster()) {
            engine::Log::Warning("[Player] the saved team holds " + std::to_string(indexes.size()) +
                                 " monsters but the map has " + std::to_string(CouchCount()) +
                                 " couches; the rest stay off the map");
            return;
        }
        CreateMonster(*entry);
    }
}

// Builds a pet from its catalogue entry on the next free couch and adds it to the list without
// saving, since the team being rebuilt comes from the save. Null means that nothing was added.
Monster* Player::CreateMonster(const MonsterAdopt& entry) {
    engine::Transform* spot = GetMonsterSpot(-1);
    if (!spot || !entry.monster) {
        engine::Log::Warning("[Player] species " + std::to_string(entry.index) +
                             (spot ? " has no template" : " finds no free couch"));
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(entry.monster, spot->position(), spot->rotation(), spot);
    Monster* monster = go ? go->GetComponent<Monster>() : nullptr;
    if (!monster) {
        engine::Log::Warning("[Player] the template of species " + std::to_string(entry.index) +
                             " carries no Monster");
        // An instance without a Monster is of no use as a pet and would otherwise stay standing on
        // the couch.
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    monster->monsterIcon = entry.image;
    monster->monsterColor = entry.color;
    // The level is loaded before the target size is worked out from level() below.
    monster->LoadLevel();
    monsters.emplace_back(monster);
    monster->isEnemy = false;
    monster->Init();
    engine::Transform& t = monster->transform();
    t.SetLocalScale(engine::Vec3::zero);
    // Growth is linear in the level up to a cap: scale 1, growthRate 0.1 and level 5 give 1.5, but
    // a maxSize of 1.4 holds it at 1.4.
    float size = std::min(monster->maxSize, monster->scale + monster->growthRate * monster->level());
    // The pet may be destroyed while it is still growing, so the callback holds a handle and
    // checks it instead of keeping the raw pointer.
    engine::Ref<Monster> grown(monster);
    engine::tween::Scale(t, size, GROW_DURATION).OnComplete([grown] {
        if (Monster* m = grown.get()) m->Generate();
    });
    return monster;
}

// Without a map or its spots the count is 0, which makes CanTakeMonster refuse every pet.
int Player::CouchCount() const {
    Map* map = game() ? game()->map.get() : nullptr;
    return map && map->monsterSpots ? map->monsterSpots->childCount() : 0;
}

bool Player::CanTakeMonster() const {
    return static_cast<int>(team().size()) < CouchCount();
}

// A negative index asks for the next free couch: with two live pets that is child 2, the third
// one. An index past the last couch gives null, so callers must check the result.
engine::Transform* Player::GetMonsterSpot(int index) const {
    Map* map = game() ? game()->map.get() : nullptr;
    if (!map || !map->monsterSpots) return nullptr;
    int i = index < 0 ? static_cast<int>(team().size()) : index;
    if (i >= map->monsterSpots->childCount()) return nullptr;
    return map->monsterSpots->GetChild(i);
}

// Returns false before touching the monster when there is no room, so the caller can leave it as
// it was.
bool Player::Adopt(Monster* monster) {
    if (!monster) return false;
    if (!CanTakeMonster()) {
        engine::Log::Warning("[Player] every couch is taken: species " + std::to_string(monster->index) +
                             " cannot join the team");
        return false;
    }
    // Stored per species index, and before PlaceMonsterOnCouch, which calls LoadLevel on this
    // monster.
    ADataManager::SetInt(std::string(Monster::MONSTER_LEVEL) + std::to_string(monster->index),
                         monster->level());
    monster->isWild = false;
    monster->isEnemy = false;
    monster->isStatic = false;
    // Placing comes before adding because -1 resolves to the team size. With three couches and two
    // pets it gives child 2; if the monster were already listed it would give 3, which is no
    // couch.
    PlaceMonsterOnCouch(monster, -1);
    AddMonsterToTeam(monster);
    return true;
}

void Player::PlaceMonsterOnCouch(Monster* monster, int index) {
    engine::Transform* spot = GetMonsterSpot(index);
    if (!monster || !spot) return;
    monster->transform().SetParent(spot, true);
    monster->LoadLevel();
    monster->Init();
    monster->GoHome();
}

void Player::AddMonsterToTeam(Monster* monster) {
    monsters.emplace_back(monster);
    SaveTeam();
}

// Takes the monster out of the list and the save; the object itself is neither moved nor
// destroyed.
void Player::LoseMonster(Monster* monster) {
    monsters.erase(std::remove_if(monsters.begin(), monsters.end(),
                                  [monster](const engine::Ref<Monster>& m) { return m.get() == monster; }),
                   monsters.end());
    SaveTeam();
}

// Only species indexes are saved, in team order and with duplicates kept, so two pets of one
// species make two entries. Pets already destroyed drop out of the save here.
void Player::SaveTeam() {
    std::vector<int> indexes;
    for (Monster* m : team())
        indexes.push_back(m->index);
    ADataManager::SetArray(MONSTER_TEAM, indexes);
}

// Leaves out handles whose monster is gone, so its size can be lower than that of monsters; couch
// counts must rely on this one.
std::vector<Monster*> Player::team() const {
    std::vector<Monster*> out;
    for (const auto& m : monsters)
        if (Monster* monster = m.get()) out.push_back(monster);
    return out;
}

void Player::AddItem(Droppable& item) {
    switch (item.itemType) {
        case ItemType::Candy:
            SetCandies(SaturatingAdd(candies(), 1));
            break;
        case ItemType::Cookie:
            SetCookies(SaturatingAdd(cookies(), 1));
            break;
        // Both orb sizes share one path: a big orb is worth ten small ones, so two big and three
        // small give 23 experience.
        case ItemType::Xp:
        case ItemType::BigXp:
            // At home no pet follows the player: the orb is spent on nothing.
            if (Monster* pet = selectedMonster.get()) pet->EarnXp(item.itemType == ItemType::Xp ? 1 : 10);
            break;
        case ItemType::Shield:
            SetShields(SaturatingAdd(shields(), 1));
            break;
        case ItemType::Boost:
            SetBoosts(SaturatingAdd(boosts(), 1));
            break;
        // This counter belongs to GameScreens, so without a current one the item has no effect.
        case ItemType::Adoption:
            if (GameScreens* adopt = GameScreens::current) adopt->SetAdoptValue(adopt->adoptValue() + 1);
            break;
        case ItemType::Skin:
            if (SkinManager* skins = skinManager.get()) skins->ChangeSkin(item.index);
            break;
        default:
            break;
    }
}

// Gives 0 for an empty team, so callers must expect a level that no pet has.
int Player::MaxLevel() const {
    int best = 0;
    for (Monster* m : team())
        best = std::max(best, m->level());
    return best;
}

void Player::InitBeforeFight() {
    _beforeFightPos = transform().position();
}

// Movement in the out state stays locked until EndFight sets canMove again.
void Player::FightStart() {
    PlayerStateManager* manager = stateManager.get();
    if (!manager) return;
    if (PlayerFightState* fight = manager->fightState.get()) manager->SwitchState(fight);
    if (PlayerOutState* out = manager->outState.get()) out->canMove = false;
}

// Puts the player back outdoors where the fight began, tries to adopt winMonster, then closes the
// fight. A null winMonster skips the adoption, but the steps after it still run, including Win.
void Player::EndFight(engine::Transform* target, Monster* winMonster) {
    ShowHands();
    PlayerStateManager* manager = stateManager.get();
    PlayerOutState* out = manager ? manager->outState.get() : nullptr;
    if (manager && out) manager->SwitchState(out);
    // Stopped before the position is restored, or a leftover movement tween could carry the player
    // off again.
    engine::tween::Kill(static_cast<const void*>(&transform()));
    transform().SetPosition(_beforeFightPos);
    if (character && target) {
        engine::Vector3 p = target->position();
        // The target's height is replaced by the player's own, so the character turns sideways
        // only and does not tilt up or down.
        character->LookAt({p.x, transform().position().y, p.z}, engine::Vec3::up);
    }
    GameScreens* adopt = GameScreens::current;
    // A full team leaves the beaten monster where it stands; the fight still closes as won.
    if (winMonster && Adopt(winMonster)) {
        engine::Ref<Monster> winner(winMonster);
        // The pickup appears a quarter of a second later, by which time the monster may be gone;
        // the handle then gives null, which SpawnPickup accepts.
        InvokeCallback(
            0.25f, [this, winner] { SpawnPickup(winner.get()); }, false);
        PlaySfx("PickUp");
        if (DataManager* data = dataManager()) data->GetWildMonster(winMonster->index);
        if (adopt) adopt->ResetAdoption();
    }
    if (Monster* pet = selectedMonster.get())
        pet->GoInStreetAfterFight(out ? out->followPoint.get() : nullptr);
    Map* map = game() ? game()->map.get() : nullptr;
    if (map && map->fightingArea) map->fightingArea->gameObject().SetActive(false);
    if (adopt) adopt->InscreaseAdoptValue();
    // Unlocked only once the pet is sent back to the street and the fighting area is switched off.
    if (out) out->canMove = true;
    if (Game* g = game()) g->Win();
}

// The effect appears three units ahead and one up, along the character's facing that EndFight has
// just set. If the winner is gone it still shows, but with its sprite unchanged.
void Player::SpawnPickup(Monster* winner) {
    ResourcesManager* resources = resourcesManager();
    Game* g = game();
    if (!resources || !resources->pickupFx || !g || !g->trash) return;
    engine::Vector3 forward = character ? character->forward() : transform().forward();
    engine::Vector3 at = transform().position() + forward * 3.f + engine::Vec3::up;
    engine::GameObject* fx =
        engine::Instantiate(resources->pickupFx, at, engine::Quaternion(1, 0, 0, 0), g->trash.get());
    if (!fx || !winner) return;
    if (PickupFx* pickup = fx->GetComponent<PickupFx>()) pickup->ChangePickupSprite(winner->monsterIcon);
}

void Player::Lose() {
    if (Game* g = game()) g->Lose();
}

void Player::ShowHands() {
    for (auto& hand : hands)
        if (engine::Transform* h = hand.get())
            engine::tween::MoveLocalY(*h, HANDS_SHOWN_Y, 0.5f).SetEase(engine::tween::Ease::Linear);
}

// Takes effect at once, unlike the half-second glide in ShowHands, and leaves the other two axes
// alone.
void Player::HideHands() {
    for (auto& hand : hands)
        if (engine::Transform* h = hand.get()) {
            engine::Vector3 p = h->localPosition();
            h->SetLocalPosition({p.x, HANDS_HIDDEN_Y, p.z});
        }
}

void Player::StopMove() {
    if (PlayerStateManager* manager = stateManager.get())
        if (PlayerOutState* out = manager->outState.get()) out->StopMove();
}

void Player::StartMove() {
    if (PlayerStateManager* manager = stateManager.get())
        if (PlayerOutState* out = manager->outState.get()) out->StartMoving();
}

// Clamped here because SetShields stores whatever it is given: at 0 shields this would save -1,
// which LoadStock rejects at the next launch.
void Player::LoseShield() {
    SetShields(std::max(shields() - 1, 0));
}

void Player::LoseBoost() {
    SetBoosts(std::max(boosts() - 1, 0));
}

// Flips a flag in memory only; it is not saved and no listener is told.
void Player::ToggleRun() {
    _isRunning = !_isRunning;
}

}  // namespace Mirafen
