#pragma once

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

class MenuQuests;

// The quest button on the HUD: opens and closes the quest panel; its dot says a reward waits.
class DailyQuests : public Loomkit::MFBehaviour {
public:
    engine::Ref<engine::ui::Button> bQuest;
    engine::Ref<MenuQuests> menuQuest;
    engine::Ref<engine::GameObject> notification;

    void SwitchQuestMenuStatus();
    void SetNotification();
    void StopNotification();
    // Closes the panel and takes the button away.
    void Hide();
    void Display();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Mirafen
