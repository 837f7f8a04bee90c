#pragma once

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Mirafen {

class Monster;
struct MonsterAdopt;

// A monster button of the adoption screen and the nursery panel.
class ButtonMonster : public Loomkit::MFBehaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> outline;
    engine::Ref<engine::ui::Image> iType;
    engine::Ref<engine::ui::Button> button;

    // Icon, outline colour and type icon of a live monster or of a catalogue species.
    void Setup(const Monster& monster);
    void Setup(const MonsterAdopt& entry);
};

}  // namespace Mirafen
