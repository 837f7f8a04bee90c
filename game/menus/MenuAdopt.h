#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/monsters/MonsterAdopt.h"
#include "game/menus/AMenu.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
class Template;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

class ButtonMonster;
class Monster;

// The adoption screen; it also holds the species catalogue and the saved adoption value.
class MenuAdopt : public AMenu {
public:
    static constexpr const char* ADOPT = "ADOPT";
    static constexpr float ADOPTABLES_REWARD_FIGHT = 0.35f;
    static constexpr int ADOPTABLES_QUANTITY = 5;
    // Far more than a player can earn; keeps the saved value finite and exact enough.
    static constexpr float MAX_ADOPT_VALUE = 1000000;

    std::vector<MonsterAdopt> bMonsters;
    int nbMonsterToIgnore = 0;
    engine::Ref<engine::ui::Button> bBack;
    engine::Ref<engine::ui::Button> bRefresh;
    engine::Ref<engine::GameObject> adoptView;
    engine::Ref<engine::Transform> content;
    std::shared_ptr<engine::Template> buttonTemplate;
    engine::Ref<engine::GameObject> legendariesAdoptView;
    engine::Ref<engine::GameObject> adoptScene;
    engine::Ref<engine::Transform> spot;
    engine::Ref<engine::ParticleSystem> effectEvolve;
    engine::Ref<engine::ParticleSystem> effectEvolveExplode;
    engine::Ref<engine::ui::Image> iAdopt;

    void Awake() override;
    void Display() override;

    float adoptValue() const;
    void SetAdoptValue(float value);
    void InscreaseAdoptValue();
    void SetupAdopt();
    void CheckIfPlayerHasAllLegendaries();
    void DisplayLegendaryView();
    void DisplayNormalView();
    void HideViews();
    void Reset();
    void AdoptMonster(const MonsterAdopt& entry, bool isLegendary);

    // The first catalogue entry of that species, or none.
    const MonsterAdopt* Find(int index) const;
    const std::vector<int>& offer() const { return _adoptablesIndex; }

    // The pet's evolution: the next species takes its couch at its level.
    void EvolutionScene(Monster* monster);

private:
    void Init();
    void ShuffleAdoptables();
    void FillOffer();
    void FillButtons(engine::Transform* holder, const std::vector<int>& indexes, bool legendary);

    bool _canAdopt = true;
    std::vector<int> _availableMonsters;
    std::vector<int> _adoptablesIndex;
};

}  // namespace Mirafen
