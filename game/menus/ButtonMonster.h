#pragma once

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Mirafen {

class Monster;

// A monster button of the adoption screen and the nursery panel.
class ButtonMonster : public Loomkit::MFBehaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> outline;
    engine::Ref<engine::ui::Image> iType;
    engine::Ref<engine::ui::Button> button;

    // The monster's icon, its colour on the outline and its type's icon.
    void Setup(Monster* monster);
};

}  // namespace Mirafen
