#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class MenuAdopt;
class MenuFight;
class MenuFightEnd;
class MenuPet;
class MenuGoHome;
class MenuQuests;
class MenuUltimate;
class MenuNursery;
class DayNightManager;
class Map;

// Root of the game scene: the top-level state machine, the screens it shows, the current map and the trash
// holder under which transient objects live until the next world rebuild.
class Game : public Loomkit::MFBehaviour {
public:
    enum class States { None = 0, Home = 1, Playing = 2, Adopt = 3, Lose = 4, Win = 5 };
    using StateChangeEvent = engine::Event<States>;

    States state() const { return _state; }
    void SetState(States value);

    void Win();
    void Lose();
    // Rebuilds the world: a fresh trash holder and map, the player and the screens that follow the map.
    void Reset();
    void ResetTrash();
    void HideAllMenus();

    // The charged special's switch: off in the shipped scene, so the charge screen is never reached there.
    bool abEventUltimate = false;
    bool AbEventUltimate() const { return abEventUltimate; }
    bool AbStrongerPlayer() const { return false; }

    States _state = States::None;
    StateChangeEvent onStateChange;
    engine::Ref<MenuHome> menuHome;
    engine::Ref<MenuGame> menuGame;
    engine::Ref<MenuLose> menuLose;
    engine::Ref<MenuWin> menuWin;
    engine::Ref<MenuAdopt> menuAdopt;
    engine::Ref<MenuFight> menuFight;
    engine::Ref<MenuFightEnd> menuFightEnd;
    engine::Ref<MenuPet> menuPet;
    engine::Ref<MenuGoHome> menuGoHome;
    engine::Ref<MenuQuests> menuQuests;
    engine::Ref<MenuUltimate> menuUltimate;
    engine::Ref<MenuNursery> menuNursery;
    engine::Ref<engine::Transform> trash;
    engine::Ref<DayNightManager> dayNightManager;
    engine::Ref<Map> map;

    // Raises the quest event of that name; the active quest row, if it listens, counts it.
    static void RaiseQuestEvent(const std::string& eventName);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Mirafen
