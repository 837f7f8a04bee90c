/*
 * Brings the badge objects in line with the beaten arenas, after first carrying progress from an
 * older save key over into the data manager, so that the badges below already see it.
 */
#include "game/gameplay/world/BadgesTrophees.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/world/Elements.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(BadgesTrophees, 0);
ENGINE_REFLECT(BadgesTrophees, ENGINE_FIELD(badges));

void BadgesTrophees::Awake() {
    MFBehaviour::Awake();
    UpdateBadges();
}

void BadgesTrophees::UpdateBadges() {
    if (!DATAMANAGER) return;
    using Loomkit::ADataManager;
    // The key holds the count plus one: a saved 4 marks arenas 1 to 3, and 0 or 1 marks none. It
    // is not deleted here, so the same ids are marked again on each update.
    if (ADataManager::HasKey(ARENA_ELEMENT)) {
        // The legacy key counted arenas in order; there are no arena ids past the last element.
        int last = ADataManager::GetInt(ARENA_ELEMENT, 0) - 1;
        int lastId = static_cast<int>(Elements::COUNT);
        if (last > lastId) {
            engine::Log::Warning("[BadgesTrophees] saved ARENA_ELEMENT " + std::to_string(last + 1) +
                                 " is past the last arena: read as " + std::to_string(lastId + 1));
            last = lastId;
        }
        for (int id = 1; id <= last; ++id)
            DATAMANAGER->BeatArena(id);
    }
    for (size_t i = 0; i < badges.size(); ++i)
        if (badges[i]) badges[i]->SetActive(DATAMANAGER->IsArenaBeaten(static_cast<int>(i) + 1));
}

}  // namespace Mirafen
