#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

class Monster;

// The panel of the pet aimed at home.
class MenuPet : public AMenu {
public:
    engine::Ref<engine::ui::Text> tCandies;
    engine::Ref<engine::ui::Button> bCandy;
    engine::Ref<engine::ui::Button> bGoOut;
    engine::Ref<engine::ui::Button> bTraining;
    engine::Ref<engine::ui::Button> bEvolve;
    engine::Ref<engine::ui::Button> bHealing;
    engine::Ref<engine::ui::Button> bHide;
    engine::Ref<engine::ui::Image> iTraining;
    std::shared_ptr<engine::Sprite> iUnhide;
    std::shared_ptr<engine::Sprite> iHide;
    engine::Ref<engine::GameObject> instantEvolveBanner;
    engine::Ref<Monster> monster;
    engine::Ref<engine::ui::Image> iHeal;
    engine::Ref<engine::GameObject> healReward;
    engine::Ref<engine::ParticleSystem> pettingEffect;

    void Awake() override;
    void Hide() override;
    void Activate(Monster* m);
    void SetButtons(Monster* m);
    void SetEvolveButton(Monster* m);
    void RefreshCandies(int candies);
};

}  // namespace Mirafen
