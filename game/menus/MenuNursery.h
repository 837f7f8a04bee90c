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

class Nurse;

// The nursery panel opened at the nurse.
class MenuNursery : public AMenu {
public:
    engine::Ref<engine::Transform> contentPlace;
    engine::Ref<engine::Transform> contentTake;
    std::shared_ptr<engine::Template> bTemplate;
    engine::Ref<engine::ui::Text> countText;
    engine::Ref<engine::ui::Button> bBack;
    engine::Ref<Nurse> nurse;
    int placed = 0;

    void Start() override;
    void Display() override;
    void Hide() override;
};

}  // namespace Mirafen
