#include "game/gameplay/fights/FightingArea.h"

#include "engine/core/GameObject.h"
#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/monsters/Monster.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(FightingArea, 0);
ENGINE_REFLECT(FightingArea, ENGINE_FIELD(monsterSpot), ENGINE_FIELD(enemySpot), ENGINE_FIELD(centerSpot),
               ENGINE_FIELD(specialAttackSpot), ENGINE_FIELD(cameraSpots), ENGINE_FIELD(themes));

void FightingArea::SetTheme(Elements element) {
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

// Staging the clash itself comes with the fights; until then the area only records who meets whom.
void FightingArea::InitFight(Monster* monster, Monster* enemy) {
    _ally = monster;
    _enemy = enemy;
}

}  // namespace Mirafen
