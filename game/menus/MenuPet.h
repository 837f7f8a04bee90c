#pragma once

#include <functional>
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
class Training;

// The panel of the pet aimed at home: which of its buttons a knocked-out or a living pet may use, the
// buttons' cool-downs, the revive gauge and the training gauge. What the buttons do comes from the home
// state.
class MenuPet : public AMenu {
public:
    static constexpr float REGEN_TIME = 300;
    static constexpr float BUTTON_COOLDOWN = 1.5f;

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
    engine::Ref<Training> trainingJauge;
    engine::Ref<engine::ui::Image> iHeal;
    engine::Ref<engine::GameObject> healReward;
    engine::Ref<engine::ParticleSystem> pettingEffect;

    void Awake() override;
    void Update() override;
    void Display() override;
    void Hide() override;
    void Activate(Monster* m);
    void SetButtons(Monster* m);
    void SetEvolveButton(Monster* m);
    void SetBHideImage();
    void SetupTrainingButton(std::function<void(int)> trainMonster);
    bool IsTraining() const;
    void RefreshCandies(int candies);

private:
    void PressTraining();
    void CoolDown(engine::ui::Button* button);

    std::function<void(int)> _trainMonster;
};

}  // namespace Mirafen
