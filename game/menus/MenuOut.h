#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// The outdoor HUD: the way home and the money held.
class MenuOut : public AMenu {
public:
    engine::Ref<engine::ui::Button> bHome;
    engine::Ref<engine::GameObject> money;
    engine::Ref<engine::ui::Text> tMoney;
    engine::Event<> onGoHome;

    void Awake() override;
    void OnEnable() override;
    void RefreshTexts();
};

// The home button, and the action it runs behind an interstitial; shared by the outdoor HUD and the
// go-home prompt.
void WireGoHome(Loomkit::MFBehaviour& owner, engine::ui::Button* bHome, engine::Event<>& onGoHome);

}  // namespace Mirafen
