#pragma once

#include <memory>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Sprite.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "loomkit/core/BaseManager.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Mirafen::Loomkit {

// Asks for a star rating. A rating from `minValueForRedirect` stars on opens the store page; a lower one
// shows a feedback panel. Once a rating is submitted the prompt never shows again on the device. A scene
// component of the game's HUD, not a hub manager.
class MFRatePopup : public BaseManager {
public:
    // One star: its picture and its button.
    struct StarButton {
        engine::Ref<engine::ui::Image> image;
        engine::Ref<engine::ui::Button> button;
    };

    static constexpr const char* RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
    static constexpr const char* RATE_POPUP_DONE = "RATE_POPUP_DONE";
    static constexpr const char* STORE_URL_PREFIX = "market://details?id=";

    // The star selected when the prompt opens without a value of its own.
    int initialValue = 0;
    // From this number of stars a rating goes to the store page.
    int minValueForRedirect = 0;
    // Show the prompt at most once on the device.
    bool showOnce = false;
    // True after a submitted rating, false when closed without one.
    engine::Event<bool> onComplete;

    // Opens the prompt unless a rating was submitted, or it was shown before and shows only once.
    virtual void Show(int initialValue = -1);
    virtual void InitPopup(int initialValue = -1);
    virtual void InitButtons();
    // Draws stars 0..index full; with submit, acts on the rating.
    virtual void SelectStar(int index, bool submit = true);
    virtual void Submit();
    // Opens the store page of this application; false when the platform could not open it.
    virtual bool OpenStorePage();

    static bool GetRatePopupShown();
    static void SetRatePopupShown(bool shown);
    static bool GetRatePopupDone();
    static void SetRatePopupDone(bool done);

protected:
    // Runs at the prompt's first activation.
    void Awake() override;

private:
    ENGINE_REFLECT_ACCESS(MFRatePopup);

    engine::Ref<engine::GameObject> _starsWindow;
    std::vector<StarButton> _bStars;
    engine::Ref<engine::ui::Button> _bStarClose;
    engine::Ref<engine::GameObject> _improvementWindow;
    engine::Ref<engine::ui::Button> _bImprovementSubmit;
    std::shared_ptr<engine::Sprite> _iEmptyStar;
    std::shared_ptr<engine::Sprite> _iStar;
};

}  // namespace Mirafen::Loomkit
