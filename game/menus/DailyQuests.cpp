/*
 * Toggles the quest panel from the HUD button and switches the button's notification dot. The
 * click handler is attached in Awake and removed in OnDestroy.
 */
#include "game/menus/DailyQuests.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/menus/MenuQuests.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(DailyQuests, 0);
ENGINE_REFLECT(DailyQuests, ENGINE_FIELD(bQuest), ENGINE_FIELD(menuQuest), ENGINE_FIELD(notification));

void DailyQuests::Awake() {
    MFBehaviour::Awake();
    if (bQuest) bQuest->onClick.Add(this, &DailyQuests::SwitchQuestMenuStatus);
}

void DailyQuests::OnDestroy() {
    MFBehaviour::OnDestroy();
    if (bQuest) bQuest->onClick.RemoveAll();
}

void DailyQuests::SwitchQuestMenuStatus() {
    MenuQuests* menu = menuQuest.get();
    if (!menu) return;
    // Asks for activity in the hierarchy, so a panel under an inactive parent counts as closed and
    // gets Display.
    if (menu->gameObject().activeInHierarchy())
        menu->Hide();
    else
        menu->Display();
}

void DailyQuests::SetNotification() {
    if (notification) notification->SetActive(true);
}

void DailyQuests::StopNotification() {
    if (notification) notification->SetActive(false);
}

void DailyQuests::Hide() {
    Game* g = GAME;
    // Closes the panel known to the game object, whereas the toggle uses the menuQuest field; the
    // panel goes first, so it does not stay open without its button.
    if (MenuQuests* menu = g ? g->menuQuests.get() : nullptr) menu->Hide();
    gameObject().SetActive(false);
}

void DailyQuests::Display() {
    gameObject().SetActive(true);
}

}  // namespace Mirafen
