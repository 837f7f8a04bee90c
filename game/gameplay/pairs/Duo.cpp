#include "game/gameplay/pairs/Duo.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/world/BadgesTrophees.h"
#include "game/gameplay/world/Map.h"
#include "game/gameplay/world/WorldLinks.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Duo, 0);
ENGINE_REFLECT(Duo, ENGINE_BASE(Selectable), ENGINE_FIELD(isStatic), ENGINE_FIELD(isBoss),
               ENGINE_FIELD(element), ENGINE_FIELD(generosityXp), ENGINE_FIELD(generosityDrop),
               ENGINE_FIELD(monsterSpot), ENGINE_FIELD(monsterSpots), ENGINE_FIELD(trainer),
               ENGINE_FIELD(monster), ENGINE_FIELD(warning), ENGINE_FIELD(skins));

// Walking, levels and the hand-over come with the pairs; for now a pair stands, can be aimed at and can be
// beaten, and a beaten boss opens its door.
void Duo::Start() {
    isAlive = true;
    if (trainer)
        if (GameScreens* minimap = GameScreens::current)
            minimap->AddToMap(&trainer->transform(), 0, engine::Color(1, 0, 0, 1));
}

void Duo::OnDestroyNotQuitting() {
    if (trainer)
        if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&trainer->transform());
}

void Duo::Select() {
    Selectable::Select();
    if (monster) monster->Select();
}

void Duo::Deselect() {
    Selectable::Deselect();
    if (monster) monster->Deselect();
}

void Duo::LaunchClash() {
    if (monster) monster->LaunchClash();
}

void Duo::FightStart() {
    _isFighting = true;
}

void Duo::EndFight(bool win) {
    _isFighting = false;
    if (win) return;
    isAlive = false;
    if (isBoss && element != Elements::COUNT) {
        int id = static_cast<int>(element) + 1;
        if (DATAMANAGER && !DATAMANAGER->IsArenaBeaten(id)) {
            DATAMANAGER->BeatArena(id);
            if (GAME && GAME->map) GAME->map->UpdateBadges();
        }
        onBossDie.Invoke();
    }
    gameObject().SetActive(false);
}

void Duo::Reset(bool full) {
    _isFighting = false;
    if (full) level = 0;
}

void Duo::SetMonsterLevel(int newLevel) {
    if (!_isFighting && monster && newLevel >= 1) monster->SetLevel(newLevel);
}

void Duo::SetMonsterLevelNight(int newLevel) {
    SetMonsterLevel(newLevel);
}

}  // namespace Mirafen
