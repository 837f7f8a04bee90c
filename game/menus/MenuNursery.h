#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine {
class Template;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

class ButtonMonster;
class Monster;
class Nurse;

// The nursery panel opened at the nurse: the team's monsters that can go to the nursery in one column,
// those in it in the other; a press moves one across. The nursery holds three at most.
class MenuNursery : public AMenu {
public:
    static constexpr int MAX_PLACED = 3;
    // The out state's walking speed once the panel closes.
    static constexpr float WALK_SPEED = 6.f;

    engine::Ref<engine::Transform> contentPlace;
    engine::Ref<engine::Transform> contentTake;
    std::shared_ptr<engine::Template> bTemplate;
    engine::Ref<engine::ui::Text> countText;
    engine::Ref<engine::ui::Button> bBack;
    engine::Ref<Nurse> nurse;
    int placed = 0;

    void Start() override;
    // Lists the team, writes the count and stops the player walking.
    void Display() override;
    void Display(Nurse* at);
    // Drops the lists and lets the player walk again.
    void Hide() override;

    void FillContent();
    void Fill(Monster* mon);
    void PlaceOrTake(Monster* monster, ButtonMonster* bt, bool place);
    // Sends the monster to roam the nursery; false when no nurse is known (nothing changes then).
    bool PlaceMonster(Monster* monster);
    void TakeMonster(Monster* monster);
    void SetText();
    void DeleteContent();

private:
    void Listen(Monster* monster, ButtonMonster* bt, bool place);
};

}  // namespace Mirafen
