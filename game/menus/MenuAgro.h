#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Duo;
class Monster;

// Fight prompt for a wild monster or a trainer pair.
class MenuAgro : public AMenu {
public:
    engine::Ref<engine::ui::Button> bFight;

    void Awake() override;
    void Display() override;
    void Activate(Duo* duo);
    void Activate(Monster* monster);
    void Deactivate();
    Monster* selectedEnemy() const;
    Duo* selectedDuo() const;

private:
    engine::Ref<Duo> _selectedDuo;
    engine::Ref<Monster> _selectedEnemy;
};

}  // namespace Mirafen
