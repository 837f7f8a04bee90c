/*
 * Runs the game's top-level state machine and rebuilds the world. SetState records a changed
 * state, tells the onStateChange listeners, then swaps the visible menu and does that state's
 * bookkeeping. Entering Home also calls Reset, which clears away the old trash holder and map
 * through ResetTrash before it builds the map that RESOURCESMANAGER picks. A win moves the level
 * on and passes straight into Playing. Other gameplay code reaches the menus, the map and the
 * trash holder through the GAME pointer that Awake publishes.
 */
#include "game/gameplay/Game.h"

#include "engine/content/Enum.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/world/DayNightManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuFightEnd.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuNursery.h"
#include "game/menus/MenuPet.h"
#include "game/menus/MenuQuests.h"
#include "game/menus/MenuUltimate.h"
#include "game/menus/MenuWin.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/MfNodeExtensions.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Game, -2);
ENGINE_REGISTER_ENUM(Game::States, None, Home, Playing, Adopt, Lose, Win);
ENGINE_REFLECT(Game, ENGINE_FIELD(menuHome), ENGINE_FIELD(menuGame), ENGINE_FIELD(menuLose),
               ENGINE_FIELD(menuWin), ENGINE_FIELD(menuAdopt), ENGINE_FIELD(menuFight),
               ENGINE_FIELD(menuFightEnd), ENGINE_FIELD(menuPet), ENGINE_FIELD(menuGoHome),
               ENGINE_FIELD(menuQuests), ENGINE_FIELD(menuUltimate), ENGINE_FIELD(menuNursery),
               ENGINE_FIELD(dayNightManager), ENGINE_FIELD(abEventUltimate));

void Game::Awake() {
    MFBehaviour::Awake();
    GAME = this;
}

void Game::RaiseQuestEvent(const std::string& eventName) {
    Game* g = GAME;
    // An event raised before Awake has set GAME, or without a quest menu, is dropped silently.
    if (!g || !g->menuQuests) return;
    g->menuQuests->GetQuestEvent(eventName).action.Invoke();
}

void Game::Start() {
    SetState(States::Home);
}

void Game::SetState(States value) {
    // The loop exists for Win, which rewrites value to Playing and breaks out of the switch:
    // listeners hear Win, then Playing. The other states return after one pass, and a call with
    // the current state does nothing.
    while (value != _state) {
        _state = value;
        onStateChange.Invoke(value);
        Loomkit::MFManager* hub = mfManager();
        switch (value) {
            case States::Home:
                HideAllMenus();
                menuHome->Display();
                Reset();
                return;
            case States::Playing:
                if (hub) hub->OnGameStarted(DATAMANAGER->GetLevel());
                HideAllMenus();
                menuGame->Display();
                return;
            case States::Adopt:
                HideAllMenus();
                menuAdopt->Display();
                return;
            case States::Lose:
                if (hub) hub->OnGameFinished(false);
                HideAllMenus();
                menuLose->Display();
                DATAMANAGER->NextLevel();
                return;
            case States::Win:
                // Forgets the cached template so that the next GetMap chooses by the new level;
                // otherwise the map just won would be built again.
                RESOURCESMANAGER->SetMapLast(nullptr);
                if (hub) hub->OnGameFinished(true);
                DATAMANAGER->NextLevel();
                value = States::Playing;
                break;
            case States::None:
                return;
        }
    }
}

void Game::Win() {
    SetState(States::Win);
}

void Game::Lose() {
    SetState(States::Lose);
}

void Game::HideAllMenus() {
    menuHome->Hide();
    menuGame->Hide();
    menuLose->Hide();
    menuWin->Hide();
    menuAdopt->Hide();
    menuFight->Hide();
    menuPet->Hide();
    menuNursery->Hide();
    if (menuQuests) menuQuests->Hide();
}

void Game::Reset() {
    // Prompts aimed at objects of the old map must not outlive it.
    if (menuGame) menuGame->HideWorldPrompts();
    ResetTrash();
    std::shared_ptr<engine::Template> mapTemplate = RESOURCESMANAGER->GetMap();
    engine::GameObject* mapObject = mapTemplate ? engine::Instantiate(mapTemplate, &transform()) : nullptr;
    map = engine::IsAlive(mapObject) ? mapObject->GetComponent<Map>() : nullptr;
    // A template that does not load and an object without a Map component both end here with map
    // null. The menus below are still refreshed.
    if (!map) {
        engine::Log::Error("[Game] the level's map could not be built: the player stays where it is");
    } else {
        PLAYER->Reset();
    }
    menuFight->ClearListeners();
    menuQuests->LoadQuests();
}

void Game::ResetTrash() {
    engine::World& world = engine::World::Current();
    if (trash) world.DestroyImmediate(&trash->gameObject());
    if (map) world.DestroyImmediate(&map->gameObject());
    // Cleared at once, so that a failed rebuild in Reset cannot leave map naming the destroyed
    // one.
    map = nullptr;
    // The new holder is made right away, since effects are instantiated under trash at any time
    // between rebuilds.
    trash = &Loomkit::MfNodeExtensions::AddNode(gameObject(), "Trash")->transform();
}

}  // namespace Mirafen
