/*
 * Changes the materials on the player's hands to those of a chosen skin. Everything is checked
 * before the first renderer is written, so a refused skin leaves both hands untouched.
 */
#include "game/gameplay/player/SkinManager.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(SkinManager, 0);
using Skin = SkinManager::Skin;
ENGINE_REFLECT(Skin, ENGINE_FIELD(mat));
ENGINE_REFLECT(SkinManager, ENGINE_FIELD(skins), ENGINE_FIELD(hand));

void SkinManager::ChangeSkin(int index) {
    // The range is tested before the list is indexed, and the skin must have two materials because
    // both are read below.
    if (index < 0 || index >= static_cast<int>(skins.size()) ||
        skins[static_cast<size_t>(index)].mat.size() < 2) {
        engine::Log::Warning("[SkinManager] skin " + std::to_string(index) + " does not exist");
        return;
    }
    engine::Renderer* first = hand.empty() ? nullptr : hand[0].get();
    if (!first || first->sharedMaterials().size() < 2) {
        engine::Log::Warning("[SkinManager] the hands have no middle material to keep");
        return;
    }
    const Skin& skin = skins[static_cast<size_t>(index)];
    // The skin's second material goes first and its first goes last, around the middle one read
    // from the first hand. That one returns to the same slot, so it survives repeated changes.
    // Every hand in the list gets the first hand's middle material.
    std::vector<std::shared_ptr<engine::Material>> list{skin.mat[1], first->sharedMaterials()[1],
                                                        skin.mat[0]};
    for (auto& h : hand)
        if (engine::Renderer* r = h.get()) r->SetSharedMaterials(list);
}

}  // namespace Mirafen
