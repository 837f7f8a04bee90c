#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/monsters/MonsterAdopt.h"
#include "game/menus/AMenu.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RandomSource;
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
class Egg;
class Monster;

// The adoption screen; it also holds the species catalogue, the saved adoption value and the two turntable
// scenes: the hatch of an adopted egg and the evolution of a grown monster.
class MenuAdopt : public AMenu {
public:
    static constexpr const char* ADOPT = "ADOPT";
    static constexpr float ADOPTABLES_REWARD_FIGHT = 0.35f;
    static constexpr int ADOPTABLES_QUANTITY = 5;
    // Far more than a player can earn; keeps the saved value finite and exact enough.
    static constexpr float MAX_ADOPT_VALUE = 1000000;
    // The pick's button fades out before the hatch scene starts.
    static constexpr float PICK_DELAY = 0.25f;
    // The HUD's adopt group pulses between its rest scale and this while an adoption can be spent.
    static constexpr float ADOPT_PULSE_SCALE = 1.15f;
    static constexpr float TURNTABLE_YAW = -125;
    static constexpr int EVOLUTION_LEVEL = 10;
    // Evolution timeline, seconds from its start.
    static constexpr float EVOLVE_START = 0.35f;
    static constexpr float EVOLVE_PULSE = 0.35f;
    static constexpr int EVOLVE_PULSE_LOOPS = 6;
    static constexpr float EVOLVE_GREY = 0.5f;
    static constexpr float EVOLVE_GROW = 0.75f;
    static constexpr float EVOLVE_END_DELAY = 3;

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

    MenuAdopt();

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
    // A legendary button's press: spends a whole adoption like any other hatch, so it needs one.
    bool AdoptLegendary(const MonsterAdopt& entry);
    void MonsterAdopted();
    void ActivateScene();

    // The entry `monster` evolves into, or none when its species has no evolution in the catalogue.
    const MonsterAdopt* EvolutionOf(const Monster* monster) const;
    // The pet panel's evolve: from level 10, behind a rewarded ad, the evolution scene.
    void EvolveAfterRewardedAd(Monster* monster);
    // Refused (logged, nothing changed) for a species without an evolution entry; true when it started.
    bool EvolutionScene(Monster* monster);
    void EndEvolutionScene(Monster* monster, Monster* newMonster, int couchIndex);
    bool isEvolving() const { return _evolving; }

    // The first catalogue entry of that species, or none.
    const MonsterAdopt* Find(int index) const;
    const std::vector<int>& offer() const { return _adoptablesIndex; }
    bool canAdopt() const { return _canAdopt; }
    // The offer's own generator; tests swap in a scripted one.
    void SetRandoms(std::shared_ptr<engine::RandomSource> source);
    // Seed of the generator made at construction: the local date and time folded to 32 bits.
    static uint32_t DateSeed();

private:
    void Init();
    void ShuffleAdoptables();
    bool Owned(int index, const std::vector<int>& savedTeam) const;
    void RefreshLegendaryButtons();
    void PulseAdoptGroup(bool pulse);
    void EvolvePhase(Monster* old, Monster* newMonster, int couchIndex);

    bool _canAdopt = true;
    bool _evolving = false;
    // The refresh button's place beside Back, read from the screen once.
    float _refreshX = 0;
    bool _refreshXRead = false;
    std::vector<int> _availableMonsters;
    std::vector<int> _adoptablesIndex;
    std::shared_ptr<engine::RandomSource> randoms;
};

// One legendary species of the adoption screen's legendary list.
class LegendaryAdoptButton : public Loomkit::MFBehaviour {
public:
    MonsterAdopt monster;
    engine::Ref<engine::ui::Image> iType;
    engine::Ref<engine::ui::Button> button;

    // Shown only while the saved team lacks the species; pressable only with a whole adoption to spend.
    void Refresh(float adoptValue);

protected:
    void Start() override;
};

}  // namespace Mirafen
