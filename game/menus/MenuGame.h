/*
 * Declares the HUD as both a menu and the GameScreens interface, so gameplay can call the
 * overrides without knowing this class. The Ref fields are exposed to reflection in the .cpp and
 * may be unset, which is why the methods test them before use. Activate and Deactivate calls come
 * in pairs, one pair for each kind of prompt.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/GameScreens.h"
#include "game/menus/AMenu.h"

namespace engine {
// Names are enough here because the header holds only Refs and pointers to these types; code that
// calls into them has to include their headers.
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {
namespace Loomkit {
class MFRatePopup;
}

class Article;
class Box;
class Duo;
class MenuAdopt;
class MenuAgro;
class MenuArena;
class MenuArticle;
class MenuBox;
class MenuMinimap;
class MenuNurse;
class MenuOut;
class MenuPet;
class Monster;
class Nurse;

// The in-game HUD; also the switchboard through which the player states open the world prompts and the
// pet panel.
class MenuGame : public AMenu, public GameScreens {
public:
    // These three numbers are compared with the entries of Player::LoadTeam, so they must match
    // the species numbers stored there. CheckIfPlayerHasAllLegendaries names each one, so a
    // further legendary has to be added there too.
    static constexpr int LEOSPIO = 56;
    static constexpr int SILVERWING = 57;
    static constexpr int GOLDENPAW = 58;
    // Money added when ratePopup completes with a rating.
    static constexpr int RATE_REWARD = 100;

    engine::Ref<engine::ui::Button> bBack;
    engine::Ref<MenuPet> menuPet;
    engine::Ref<MenuAgro> menuAgro;
    engine::Ref<MenuBox> menuBox;
    engine::Ref<MenuNurse> menuNurse;
    engine::Ref<MenuArticle> menuArticle;
    engine::Ref<MenuArena> menuArena;
    // Its parent object, not the button alone, is what ShowAdoptButton and HideAdoptButton switch;
    // bAdoptLegendary works the same way.
    engine::Ref<engine::ui::Button> bAdopt;
    engine::Ref<engine::ui::Text> tPastilleValue;
    engine::Ref<engine::GameObject> pastilleAdopt;
    engine::Ref<engine::ui::Button> bAdoptLegendary;
    engine::Ref<MenuOut> menuOut;
    engine::Ref<MenuMinimap> menuMinimap;
    engine::Ref<engine::ui::Button> bMiniMap;
    engine::Ref<engine::ui::Button> bElement;
    // Toggled by bElement according to whether it is currently active in the hierarchy.
    engine::Ref<engine::GameObject> elementTab;
    engine::Ref<Loomkit::MFRatePopup> ratePopup;

    void Awake() override;
    void Start() override;
    void Display() override;

    // The two overloads lead to the matching overloads of MenuAgro, so a bare nullptr argument
    // would be ambiguous.
    void ActivateMenuAgro(Duo* duo);
    void ActivateMenuAgro(Monster* monster);
    void DeactivateMenuAgro() override;
    void DeactivateMenuArena();
    void ActivateMenuPet(Monster* monster);
    void DeactivateMenuPet();
    void ActivateMenuBox(Box* box) override;
    void DeactivateMenuBox() override;
    void ActivateMenuArticle(Article* article);
    void DeactivateMenuArticle();
    void ActivateMenuNurse(Nurse* nurse) override;
    void DeactivateMenuNurse() override;
    void ShowGoHomeButton() override;
    void HideGoHomeButton() override;
    void ShowAdoptButton() override;
    void HideAdoptButton() override;
    // Call this after the team changes to drop the legendary button; it never shows the button.
    void CheckIfPlayerHasAllLegendaries();

    // The world prompts that point at objects of the map; closed before the map is rebuilt.
    void HideWorldPrompts();

    // What gameplay asks of the screens.
    void HideGoHomePrompt() override;
    // Null closes the panel.
    void ShowPet(Monster* monster) override;
    void AddToMap(engine::Transform* t, int spriteID, engine::Color col) override;
    void RemoveFromMap(engine::Transform* t) override;
    void RefreshSpecial(int turn) override;
    // Null when the species is not found or there is no adoption menu.
    const MonsterAdopt* FindSpecies(int index) const override;
    float adoptValue() const override;
    void SetAdoptValue(float value) override;
    void InscreaseAdoptValue() override;
    void ResetAdoption() override;

protected:
    void OnDestroy() override;

private:
    MenuAdopt* Adopt() const;
    engine::GameObject* AdoptGroup() const;
    engine::GameObject* LegendaryGroup() const;
};

}  // namespace Mirafen
