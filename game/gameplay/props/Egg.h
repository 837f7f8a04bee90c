#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/monsters/MonsterAdopt.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class GameObject;
class Renderer;
class Template;
class Transform;
}  // namespace engine

namespace Mirafen {

class Monster;

// The egg of the adoption scene: tinted with the species colour, it bursts when its hatch clip says so, grows
// the new monster out of it and, once grown, hands it to the player's team.
class Egg : public Loomkit::MFBehaviour {
public:
    static constexpr float GROW_DURATION = 0.75f;
    static constexpr float ADOPT_DELAY = 2;
    // The whole shell among `meshes`, hidden when the egg bursts.
    static constexpr size_t WHOLE_SHELL = 8;

    engine::Ref<engine::GameObject> fractures;
    std::vector<engine::Ref<engine::Renderer>> meshes;
    engine::Ref<engine::GameObject> legendaryHorns;

    void SetMonster(const MonsterAdopt& monster, engine::Transform* spot, bool isLegendary);
    // Called by the hatch clip's event.
    void Explode();

    // The monster grown out of the egg, once it burst.
    Monster* hatchling() const { return _hatchling.get(); }

private:
    void Grown();
    void Adopted();

    MonsterAdopt _entry;
    std::shared_ptr<engine::Template> _monster;
    engine::Ref<engine::Transform> spot;
    engine::Ref<Monster> _hatchling;
    bool _burst = false;
};

}  // namespace Mirafen
