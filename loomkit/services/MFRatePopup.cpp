/*
 * Runs the rating prompt from first display to stored answer. Show checks two flags saved through
 * ADataManager, then activates the object and resets its windows and stars. A tapped star either
 * opens the improvement window, whose button submits, or submits directly and opens the store
 * page. Both ways meet in Submit, which sets the done flag; the close button leaves that flag
 * alone, so without showOnce the prompt can return.
 */
#include "loomkit/services/MFRatePopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(MFRatePopup, 0);
using StarButton = MFRatePopup::StarButton;
ENGINE_REFLECT(StarButton, ENGINE_FIELD(image), ENGINE_FIELD(button));
ENGINE_REFLECT(MFRatePopup, ENGINE_FIELD(_starsWindow), ENGINE_FIELD(_bStars), ENGINE_FIELD(_bStarClose),
               ENGINE_FIELD(_improvementWindow), ENGINE_FIELD(_bImprovementSubmit), ENGINE_FIELD(_iEmptyStar),
               ENGINE_FIELD(_iStar), ENGINE_FIELD(initialValue), ENGINE_FIELD(minValueForRedirect),
               ENGINE_FIELD(showOnce));

void MFRatePopup::Awake() {
    InitPopup(-1);
    InitButtons();
}

void MFRatePopup::InitButtons() {
    if (_bStarClose)
        _bStarClose->onClick.Add(this, [this] {
            gameObject().SetActive(false);
            onComplete.Invoke(false);
        });
    if (_bImprovementSubmit)
        _bImprovementSubmit->onClick.Add(this, [this] {
            gameObject().SetActive(false);
            Submit();
        });
    // Each handler captures its own zero-based index by value, as j changes while the loop runs.
    for (size_t j = 0; j < _bStars.size(); ++j)
        if (engine::ui::Button* button = _bStars[j].button.get())
            button->onClick.Add(this, [this, index = static_cast<int>(j)] { SelectStar(index, true); });
}

void MFRatePopup::Show(int value) {
    if (GetRatePopupDone()) return;
    if (showOnce && GetRatePopupShown()) return;
    // Activation must come before InitPopup: the first one runs Awake, which selects initialValue
    // and would overwrite the star asked for here.
    gameObject().SetActive(true);
    InitPopup(value);
    SetRatePopupShown(true);
}

void MFRatePopup::InitPopup(int value) {
    if (_starsWindow) _starsWindow->SetActive(true);
    if (_improvementWindow) _improvementWindow->SetActive(false);
    // A negative value means none was given. Like every index here, initialValue counts from zero,
    // so 0 fills one star. Passing false only draws, so opening the prompt never submits.
    SelectStar(value < 0 ? initialValue : value, false);
}

void MFRatePopup::SelectStar(int index, bool submit) {
    for (size_t j = 0; j < _bStars.size(); ++j)
        if (engine::ui::Image* image = _bStars[j].image.get())
            image->SetSprite(static_cast<int>(j) <= index ? _iStar : _iEmptyStar);
    if (!submit) return;
    // index counts from zero and minValueForRedirect counts stars, hence the - 1. With a minimum
    // of 4, the third star (index 2, below 3) opens the improvement window and the fourth (index
    // 3) goes to the store. Nothing is saved on the low branch until the improvement button is
    // pressed.
    if (index < minValueForRedirect - 1) {
        if (_improvementWindow) _improvementWindow->SetActive(true);
        if (_starsWindow) _starsWindow->SetActive(false);
        return;
    }
    // The rating counts before the store page opens, whether or not the platform can open it.
    Submit();
    gameObject().SetActive(false);
    OpenStorePage();
}

void MFRatePopup::Submit() {
    if (_starsWindow) _starsWindow->SetActive(false);
    // Saved first, so a listener that fails cannot leave the prompt eligible again.
    SetRatePopupDone(true);
    onComplete.Invoke(true);
}

bool MFRatePopup::OpenStorePage() {
    std::string url = STORE_URL_PREFIX + engine::Application::identifier();
    if (engine::Application::OpenURL(url)) return true;
    engine::Log::Warning("[Loomkit] MFRatePopup : the store page " + url + " could not be opened");
    return false;
}

bool MFRatePopup::GetRatePopupShown() {
    return ADataManager::GetBool(RATE_POPUP_SHOWN, false);
}
void MFRatePopup::SetRatePopupShown(bool shown) {
    ADataManager::SetBool(RATE_POPUP_SHOWN, shown);
}
bool MFRatePopup::GetRatePopupDone() {
    return ADataManager::GetBool(RATE_POPUP_DONE, false);
}
void MFRatePopup::SetRatePopupDone(bool done) {
    ADataManager::SetBool(RATE_POPUP_DONE, done);
}

}  // namespace Mirafen::Loomkit
