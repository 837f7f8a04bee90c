/*
 * Stages fights on a map: it puts the monsters on their stands, moves the player's view and starts
 * the coin toss. InitFight takes the long way, with a camera path whose waypoints turn the view
 * and whose end starts the toss, the player and the opponent. NewChallenger has no camera path and
 * starts at once. In both, the opponent cries first and the ally follows after CRY_DELAY.
 */
#include "game/gameplay/fights/FightingArea.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerStateManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(FightingArea, 0);
ENGINE_REFLECT(FightingArea, ENGINE_FIELD(monsterSpot), ENGINE_FIELD(enemySpot), ENGINE_FIELD(centerSpot),
               ENGINE_FIELD(specialAttackSpot), ENGINE_FIELD(cameraSpots), ENGINE_FIELD(themes));

namespace {

// Gives null when a link from the player to its fight state is absent, and the callers then skip
// the toss.
PlayerFightState* FightState() {
    Player* p = Loomkit::MFBehaviour::PLAYER;
    PlayerStateManager* m = p ? p->stateManager.get() : nullptr;
    return m ? m->fightState.get() : nullptr;
}

void PlaceOn(engine::Transform& t, const engine::Transform* spot) {
    if (!spot) return;
    t.SetPosition(spot->position());
    t.SetRotation(spot->rotation());
}

// The ally is resized to its fight scale for its level; an opponent goes through PlaceOn alone and
// keeps its size.
void PlaceAlly(Monster& monster, const engine::Transform* spot) {
    PlaceOn(monster.transform(), spot);
    float s = monster.GetFightScale();
    monster.transform().SetLocalScale({s, s, s});
}

}  // namespace

void FightingArea::SetTheme(Elements element) {
    // A theme's position in the list is the numeric value of its element, so the list must follow
    // the order of Elements. An element past the end switches them all off.
    for (size_t i = 0; i < themes.size(); ++i)
        if (themes[i]) themes[i]->SetActive(static_cast<int>(i) == static_cast<int>(element));
}

Monster* FightingArea::ally() const {
    return _ally.get();
}

void FightingArea::SetAlly(Monster* value) {
    _ally = value;
}

Monster* FightingArea::enemy() const {
    return _enemy.get();
}

void FightingArea::SetEnemy(Monster* value) {
    _enemy = value;
}

void FightingArea::Cry(Monster* monster) {
    if (monster) PlaySfx(("Monster" + std::to_string(monster->index)).c_str(), CosmeticRange(1.f, 1.2f));
}

void FightingArea::InitFight(Monster* monster, Monster* enemy) {
    PlaySfx("BattleIntro", 1.f);
    if (monster) PlaceAlly(*monster, monsterSpot.get());
    if (enemy) PlaceOn(enemy->transform(), enemySpot.get());
    // Stored before the path starts, because the staging step reads both once the path is over.
    _ally = monster;
    _enemy = enemy;
    Player* p = PLAYER;
    if (!p) return;
    p->InitBeforeFight();
    std::vector<engine::Vector3> points;
    // Spot 0 is where the view starts, so the path begins at spot 1. A spot at height 3 gives a
    // path point at 1.55.
    for (size_t i = 1; i < cameraSpots.size(); ++i)
        if (engine::Transform* spot = cameraSpots[i].get())
            points.push_back(spot->position() - engine::Vec3::up * PATH_DROP);
    if (!cameraSpots.empty() && cameraSpots[0]) p->transform().SetPosition(cameraSpots[0]->position());
    // The view already faces as spot 1 does when it sets off; the turn goes to the character, the
    // move to the player itself.
    if (cameraSpots.size() > 1 && cameraSpots[1] && p->character)
        p->character->SetRotation(cameraSpots[1]->rotation());
    engine::Ref<FightingArea> self(this);
    // Runs when the path ends, or at once when there is no path. The area is held by a Ref because
    // it may be gone by then.
    auto staged = [self] {
        FightingArea* area = self.get();
        if (!area) return;
        PlayerFightState* fight = FightState();
        if (fight) fight->StartCoinFlip();
        if (PLAYER) PLAYER->FightStart();
        Monster* opponent = area->_enemy.get();
        if (opponent) opponent->FightStart();
        area->Cry(opponent);
        engine::Ref<Monster> ally(area->_ally.get());
        area->InvokeCallback(
            CRY_DELAY, [area, ally] { area->Cry(ally.get()); }, false);
    };
    if (points.empty()) {
        engine::Log::Warning(
            "[FightingArea] fewer than two camera spots: the fight starts where the player stands");
        staged();
        return;
    }
    engine::tween::Path(p->transform(), std::move(points), PATH_DURATION)
        .SetEase(engine::tween::Ease::InOutCubic)
        .OnWaypoint([self](int i) {
            if (FightingArea* area = self.get()) area->OnWaypoint(i);
        })
        .OnComplete(staged);
}

void FightingArea::OnWaypoint(int index) {
    Player* p = PLAYER;
    if (!p || !p->character) return;
    int n = static_cast<int>(cameraSpots.size());
    // With 4 spots, indexes 0 to 2 turn the view to spots 1 to 3, and index 3 turns it to the
    // centre of the area.
    if (index < n - 1) {
        if (engine::Transform* spot = cameraSpots[index + 1].get())
            engine::tween::Rotate(*p->character, spot->eulerAngles(), SPOT_TURN);
        return;
    }
    if (centerSpot) engine::tween::LookAt(*p->character, centerSpot->position(), CENTER_TURN);
}

void FightingArea::NewChallenger(Monster* monster, Duo* enemy) {
    Monster* opponent = enemy ? enemy->monster.get() : nullptr;
    if (monster) PlaceAlly(*monster, monsterSpot.get());
    if (opponent) PlaceOn(opponent->transform(), enemySpot.get());
    if (monster) monster->FightStart();
    if (enemy) enemy->FightStart();
    if (PlayerFightState* fight = FightState()) fight->StartCoinFlip();
    Cry(opponent);
    // A Ref, so that an ally destroyed during the delay reads as null, which Cry ignores.
    engine::Ref<Monster> ally(monster);
    InvokeCallback(
        CRY_DELAY, [this, ally] { Cry(ally.get()); }, false);
}

}  // namespace Mirafen
