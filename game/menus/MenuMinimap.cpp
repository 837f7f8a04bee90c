/*
 * Keeps one icon on the overlay map for each registered transform. AddToMap clones an icon and
 * stores it under the transform's address, Update moves the icons while the game is in the Playing
 * state and drops entries whose object is gone, and RemoveFromMap takes one out early. The player
 * uses the fixed playerRect instead of a clone. Display and Hide also switch the player's walking
 * off and on, so they must be paired.
 */
#include "game/menus/MenuMinimap.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuMinimap, 0);
ENGINE_REFLECT(MenuMinimap, ENGINE_FIELD(minimapRect), ENGINE_FIELD(playerRect), ENGINE_FIELD(pRect),
               ENGINE_FIELD(parentObject), ENGINE_FIELD(spriteObjects), ENGINE_FIELD(bClose),
               ENGINE_FIELD(offsetX), ENGINE_FIELD(offestY), ENGINE_FIELD(_maXW), ENGINE_FIELD(_maxYW));

void MenuMinimap::Start() {
    if (minimapRect) {
        // The map's size is read once here; until then _maxX and _maxY are 0 and MapPosition puts
        // every point at the offset.
        engine::ui::Rect r = minimapRect->rect();
        _maxX = r.width;
        _maxY = r.height;
    }
    // The last value marks the icon as not owned: playerRect belongs to the layout and must
    // survive the removal of its entry.
    if (Player* p = player(); p && playerRect)
        mapElements[&p->transform()] = Entry{&p->transform(), playerRect, false};
    if (bClose) bClose->onClick.Add(this, [this] { Hide(); });
}

engine::Vector2 MenuMinimap::MapPosition(const engine::Vector3& w) const {
    // Scales a world range centred on 0 to a map centred on 0. With _maXW 100, a map 400 wide and
    // no offset, x = 25 gives 400 * 0.75 - 200 = 100, and x = -50 gives the left edge, -200.
    // Points outside the range are not clamped.
    float x = offsetX + _maxX * ((w.x + _maXW / 2) / _maXW) - _maxX / 2;
    float y = offestY + _maxY * ((w.z + _maxYW / 2) / _maxYW) - _maxY / 2;
    return {x, y};
}

void MenuMinimap::Update() {
    Game* g = game();
    if (!g || g->state() != Game::States::Playing) return;
    for (auto it = mapElements.begin(); it != mapElements.end();) {
        engine::Transform* t = it->second.followElement.get();
        engine::ui::RectTransform* icon = it->second.rectElement.get();
        // Objects die with their map without telling the overlay: their icons go with them.
        if (!t || !icon) {
            if (icon && it->second.ownsIcon) engine::Destroy(&icon->gameObject());
            // erase returns the next entry, so the loop must not advance again on this path.
            it = mapElements.erase(it);
            continue;
        }
        icon->SetAnchoredPosition(MapPosition(t->position()));
        ++it;
    }
    Player* p = player();
    if (p && playerRect) {
        float yaw = p->character ? p->character->localEulerAngles().y : p->transform().localEulerAngles().y;
        // The sign is flipped to turn a yaw about the vertical axis into a roll of the flat icon:
        // a yaw of 90 becomes -90 about z.
        playerRect->transform().SetLocalEulerAngles({0, 0, -yaw});
    }
}

void MenuMinimap::AddToMap(engine::Transform* t, int spriteID, engine::Color col) {
    if (!t || !pRect || !parentObject) return;
    // Registering a transform twice replaces its icon; without this the first clone would stay on
    // the map with no entry to remove it.
    RemoveFromMap(t);
    engine::GameObject* go = engine::Instantiate(pRect->gameObject(), &parentObject->transform());
    if (!go) return;
    go->SetActive(true);
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    if (auto* image = go->GetComponent<engine::ui::Image>()) {
        // A number outside the list leaves the sprite that the template came with.
        if (spriteID >= 0 && spriteID < static_cast<int>(spriteObjects.size()))
            image->SetSprite(spriteObjects[static_cast<size_t>(spriteID)]);
        // Only sprite 0 takes the caller's colour; the others keep their own and are drawn 1.2
        // times larger below.
        if (spriteID == 0) image->SetColor(col);
    }
    if (spriteID != 0) go->transform().SetLocalScale(go->transform().localScale() * 1.2f);
    mapElements[t] = Entry{t, rect, true};
}

void MenuMinimap::RemoveFromMap(engine::Transform* t) {
    auto it = mapElements.find(t);
    if (it == mapElements.end()) return;
    if (engine::ui::RectTransform* icon = it->second.rectElement.get(); icon && it->second.ownsIcon)
        engine::Destroy(&icon->gameObject());
    mapElements.erase(it);
}

// Null both for an unknown transform and for one whose icon is already gone.
engine::ui::RectTransform* MenuMinimap::IconOf(engine::Transform* t) const {
    auto it = mapElements.find(t);
    return it == mapElements.end() ? nullptr : it->second.rectElement.get();
}

void MenuMinimap::SetCanMove(bool value) {
    // Does nothing unless the player, its state manager and the out state all exist.
    if (Player* p = player(); p && p->stateManager)
        if (PlayerOutState* out = p->stateManager->outState.get()) out->canMove = value;
}

void MenuMinimap::Display() {
    AMenu::Display();
    SetCanMove(false);
}

void MenuMinimap::Hide() {
    AMenu::Hide();
    SetCanMove(true);
}

}  // namespace Mirafen
