/*
 * Fills a button's icon, outline colour and type icon from a live monster. Unset images are
 * skipped, and a type beyond the icon list leaves the type icon as it was.
 */
#include "game/menus/ButtonMonster.h"

#include <cstddef>

#include "engine/ui/Image.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"

namespace Mirafen {

void ButtonMonster::Setup(const Monster& monster) {
    if (image) image->SetSprite(monster.monsterIcon);
    if (outline) outline->SetColor(monster.monsterColor);
    ResourcesManager* resources = resourcesManager();
    auto type = static_cast<size_t>(monster.monsterType);
    if (iType && resources && type < resources->iconsType.size()) iType->SetSprite(resources->iconsType[type]);
}

}  // namespace Mirafen
