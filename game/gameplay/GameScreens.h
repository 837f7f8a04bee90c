#pragma once

#include "engine/math/Math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

class Box;
class Monster;
class Nurse;
struct MonsterAdopt;

// What gameplay asks of the screens above it: the HUD's switches, the minimap, the fight menu's counter and
// the species catalogue with the adoption value. The menus implement it and register the live instance.
class GameScreens {
public:
    static inline GameScreens* current = nullptr;

    virtual ~GameScreens() = default;

    virtual void ShowAdoptButton() = 0;
    virtual void HideAdoptButton() = 0;
    virtual void ShowGoHomeButton() = 0;
    virtual void HideGoHomeButton() = 0;
    virtual void HideGoHomePrompt() = 0;
    // The pet panel for a pet aimed at home, its buttons set by the pet's state; none closes it.
    virtual void ShowPet(Monster* monster) = 0;
    virtual void ActivateMenuBox(Box* box) = 0;
    virtual void DeactivateMenuBox() = 0;
    virtual void ActivateMenuNurse(Nurse* nurse) = 0;
    virtual void DeactivateMenuNurse() = 0;
    virtual void DeactivateMenuAgro() = 0;

    virtual void AddToMap(engine::Transform* t, int spriteID, engine::Color col) = 0;
    virtual void RemoveFromMap(engine::Transform* t) = 0;
    virtual void RefreshSpecial(int turn) = 0;

    // The first catalogue entry of that species, or none.
    virtual const MonsterAdopt* FindSpecies(int index) const = 0;
    virtual float adoptValue() const = 0;
    virtual void SetAdoptValue(float value) = 0;
    virtual void InscreaseAdoptValue() = 0;
    // A fresh adoption offer.
    virtual void ResetAdoption() = 0;
};

}  // namespace Mirafen
