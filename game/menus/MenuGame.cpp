/*
 * Drives the in-game HUD and passes requests from gameplay on to the separate menus. Awake
 * publishes the object as GameScreens::current, and OnDestroy withdraws it. Start wires the
 * buttons, whose handlers mostly change the Game state or open another panel. The remaining
 * methods are thin forwards that do nothing when their target menu is not set, so callers need no
 * checks of their own. The adoption calls go through Adopt, which looks up the menu on the Game
 * each time.
 */
#include "game/menus/MenuGame.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuAgro.h"
#include "game/menus/MenuArena.h"
#include "game/menus/MenuArticle.h"
#include "game/menus/MenuBox.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuMinimap.h"
#include "game/menus/MenuNurse.h"
#include "game/menus/MenuNursery.h"
#include "game/menus/MenuOut.h"
#include "game/menus/MenuPet.h"
#include "game/menus/MenuQuests.h"
#include "game/menus/DailyQuests.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/MFRatePopup.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuGame, 0);
ENGINE_REFLECT(MenuGame, ENGINE_FIELD(bBack), ENGINE_FIELD(menuPet), ENGINE_FIELD(menuAgro),
               ENGINE_FIELD(menuBox), ENGINE_FIELD(menuNurse), ENGINE_FIELD(menuArticle),
               ENGINE_FIELD(menuArena), ENGINE_FIELD(bAdopt), ENGINE_FIELD(tPastilleValue),
               ENGINE_FIELD(pastilleAdopt), ENGINE_FIELD(bAdoptLegendary), ENGINE_FIELD(menuOut),
               ENGINE_FIELD(menuMinimap), ENGINE_FIELD(bMiniMap), ENGINE_FIELD(bElement),
               ENGINE_FIELD(elementTab), ENGINE_FIELD(ratePopup));

namespace {

// Target colour of the fade on the way home; 95, 214 and 255 out of 255 are about 0.37, 0.84 and
// 1.
const engine::Color HOME_SKY{95 / 255.f, 214 / 255.f, 255 / 255.f, 1};

// Showing or hiding an adoption button acts on its parent object, so whatever else sits under that
// parent goes with it. Gives null when the button is not set or has no parent, and callers test
// for that.
engine::GameObject* ParentObject(engine::ui::Button* button) {
    if (!button) return nullptr;
    engine::Transform* parent = button->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

engine::GameObject* MenuGame::AdoptGroup() const {
    return ParentObject(bAdopt.get());
}

engine::GameObject* MenuGame::LegendaryGroup() const {
    return ParentObject(bAdoptLegendary.get());
}

// Publishing in Awake rather than Start lets other code reach the HUD through GameScreens::current
// before Start has wired the buttons.
void MenuGame::Awake() {
    AMenu::Awake();
    GameScreens::current = this;
}

void MenuGame::OnDestroy() {
    // Cleared only while it still points here, so a HUD that is destroyed after its successor woke
    // does not wipe the successor's entry.
    if (GameScreens::current == this) GameScreens::current = nullptr;
    AMenu::OnDestroy();
}

void MenuGame::Start() {
    if (bAdopt)
        bAdopt->onClick.Add(this, [this] {
            Game* g = game();
            // While an evolution is running the press is ignored as a whole: no state change, no
            // ad and no Reset.
            if (!g || (g->menuAdopt && g->menuAdopt->isEvolving())) return;
            // A stored value of 1 or more opens adoption directly; 0.75, or a missing entry read
            // as 0, goes to the rewarded ad instead.
            if (Loomkit::ADataManager::GetFloat(MenuAdopt::ADOPT, 0) >= 1) {
                g->SetState(Game::States::Adopt);
            } else if (Loomkit::MFManager* hub = mfManager(); hub && hub->adsManager()) {
                hub->adsManager()->ShowRewarded([](bool granted) {
                    // The callback captures nothing and reads GAME again, because the Game may be
                    // gone by the time the ad answers.
                    if (granted && GAME) GAME->SetState(Game::States::Adopt);
                });
            }
            if (g->menuAdopt) g->menuAdopt->Reset();
        });
    if (bAdoptLegendary)
        bAdoptLegendary->onClick.Add(this, [this] {
            Game* g = game();
            // Leaving for the adoption screen mid-evolution would drop the scene's timed calls.
            if (!g || (g->menuAdopt && g->menuAdopt->isEvolving())) return;
            // Unlike bAdopt, this path looks at neither the stored adoption value nor an ad.
            g->SetState(Game::States::Adopt);
            if (g->menuAdopt) g->menuAdopt->DisplayLegendaryView();
        });
    if (bBack)
        bBack->onClick.Add(this, [] {
            // The continuation captures nothing from the menu and looks up GAME and CAM when it
            // runs, so it does not depend on this HUD still existing.
            AfterInterstitial([] {
                Game* g = GAME;
                if (!g) return;
                g->SetState(Game::States::Home);
                if (Cam* cam = CAM) {
                    if (engine::Camera* camera = cam->mfCamera.get()) {
                        // The tween runs for 1.5 seconds and may outlast the camera. Through the
                        // Ref the getter then falls back to HOME_SKY and the setter does nothing.
                        engine::Ref<engine::Camera> ref(camera);
                        engine::tween::To([ref] { return ref ? ref->backgroundColor() : HOME_SKY; },
                                          [ref](engine::Color c) {
                                              if (ref) ref->SetBackgroundColor(c);
                                          },
                                          HOME_SKY, 1.5f)
                            .SetTarget(camera, camera);
                    }
                    // Runs whether or not the camera component was found; only the fade needs
                    // mfCamera.
                    cam->ResetToPlayerSpot();
                }
            });
        });
    if (bMiniMap)
        bMiniMap->onClick.Add(this, [this] {
            if (menuMinimap) menuMinimap->Display();
        });
    if (bElement)
        bElement->onClick.Add(this, [this] {
            if (elementTab) elementTab->SetActive(!elementTab->activeInHierarchy());
        });
    // Hides the legendary group from the start for a player who already owns the three species.
    CheckIfPlayerHasAllLegendaries();
    if (ratePopup)
        ratePopup->onComplete.Add(this, [this](bool rated) {
            // Pays RATE_REWARD only when the popup reports a rating; closing it without one gives
            // nothing.
            if (rated && player()) player()->SetMoney(SaturatingAdd(player()->money(), RATE_REWARD));
        });
}

void MenuGame::Display() {
    AMenu::Display();
    // The quest button stands on the HUD wherever the HUD shows.
    if (Game* g = game(); g && g->menuQuests && g->menuQuests->dailyQuests)
        g->menuQuests->dailyQuests->Display();
    DataManager* data = dataManager();
    // Level 5 is the first at which the popup is asked to show, and the request is repeated on
    // each Display.
    if (data && data->GetLevel() > 4 && ratePopup) ratePopup->Show(-1);
}

void MenuGame::ActivateMenuAgro(Duo* duo) {
    if (menuAgro) menuAgro->Activate(duo);
}
void MenuGame::ActivateMenuAgro(Monster* monster) {
    if (menuAgro) menuAgro->Activate(monster);
}
void MenuGame::DeactivateMenuAgro() {
    if (menuAgro) menuAgro->Deactivate();
}
void MenuGame::DeactivateMenuArena() {
    if (menuArena) menuArena->Hide();
}
void MenuGame::ActivateMenuPet(Monster* monster) {
    if (menuPet) menuPet->Activate(monster);
}
void MenuGame::DeactivateMenuPet() {
    if (menuPet) menuPet->Hide();
}
void MenuGame::ActivateMenuBox(Box* box) {
    if (menuBox) menuBox->Activate(box);
}
void MenuGame::DeactivateMenuBox() {
    if (menuBox) menuBox->Deactivate();
}
void MenuGame::ActivateMenuArticle(Article* article) {
    if (menuArticle) menuArticle->Activate(article);
}
void MenuGame::DeactivateMenuArticle() {
    if (menuArticle) menuArticle->Deactivate();
}
void MenuGame::ActivateMenuNurse(Nurse* nurse) {
    Game* g = game();
    // The prompt stays closed while the nursery panel is open, so it cannot come up over the panel
    // it leads to.
    if (g && g->menuNursery && g->menuNursery->gameObject().activeInHierarchy()) return;
    if (menuNurse) menuNurse->Activate(nurse);
}
void MenuGame::DeactivateMenuNurse() {
    if (menuNurse) menuNurse->Deactivate();
}
void MenuGame::ShowGoHomeButton() {
    // Switches the object itself on, without going through the menu's Display; HideGoHomeButton
    // mirrors this.
    if (menuOut) menuOut->gameObject().SetActive(true);
}
void MenuGame::HideGoHomeButton() {
    if (menuOut) menuOut->gameObject().SetActive(false);
}

void MenuGame::ShowAdoptButton() {
    if (engine::GameObject* group = AdoptGroup()) group->SetActive(true);
    if (engine::GameObject* group = LegendaryGroup()) group->SetActive(true);
    // Must come after both groups are switched on: it hides the legendary one again when there is
    // nothing left to adopt there. In the other order the button would come back for a player who
    // owns them.
    CheckIfPlayerHasAllLegendaries();
}

void MenuGame::HideAdoptButton() {
    if (engine::GameObject* group = AdoptGroup()) group->SetActive(false);
    if (engine::GameObject* group = LegendaryGroup()) group->SetActive(false);
}

// Only ever hides the group. Bringing it back is the job of ShowAdoptButton, which then calls this
// check.
void MenuGame::CheckIfPlayerHasAllLegendaries() {
    std::vector<int> team = Player::LoadTeam();
    auto has = [&team](int i) { return std::find(team.begin(), team.end(), i) != team.end(); };
    // All three are required: a team of 56 and 57 keeps the button, while 56, 57 and 58 in any
    // order hide it. Duplicates and other species make no difference.
    if (has(LEOSPIO) && has(SILVERWING) && has(GOLDENPAW))
        if (engine::GameObject* group = LegendaryGroup()) group->SetActive(false);
}

void MenuGame::HideGoHomePrompt() {
    if (Game* g = game())
        if (g->menuGoHome) g->menuGoHome->Hide();
}

void MenuGame::ShowPet(Monster* monster) {
    // A null monster is the request to close the pet panel.
    if (!monster) {
        DeactivateMenuPet();
        return;
    }
    // The buttons are set for this monster before the panel is activated, so it does not open with
    // those of the previous one.
    if (menuPet) menuPet->SetButtons(monster);
    ActivateMenuPet(monster);
}

void MenuGame::AddToMap(engine::Transform* t, int spriteID, engine::Color col) {
    if (menuMinimap) menuMinimap->AddToMap(t, spriteID, col);
}

void MenuGame::RemoveFromMap(engine::Transform* t) {
    if (menuMinimap) menuMinimap->RemoveFromMap(t);
}

void MenuGame::RefreshSpecial(int turn) {
    if (Game* g = game())
        if (g->menuFight) g->menuFight->RefreshSpecial(turn);
}

// Null while there is no Game or the Game has no adoption menu; the adoption methods below each
// handle that.
MenuAdopt* MenuGame::Adopt() const {
    Game* g = game();
    return g ? g->menuAdopt.get() : nullptr;
}

const MonsterAdopt* MenuGame::FindSpecies(int index) const {
    MenuAdopt* adopt = Adopt();
    return adopt ? adopt->Find(index) : nullptr;
}

// Reads as 0 without an adoption menu, so a caller cannot tell that case from a real value of 0.
float MenuGame::adoptValue() const {
    MenuAdopt* adopt = Adopt();
    return adopt ? adopt->adoptValue() : 0;
}

// The value is dropped, not kept for later, when there is no adoption menu to take it.
void MenuGame::SetAdoptValue(float value) {
    if (MenuAdopt* adopt = Adopt()) adopt->SetAdoptValue(value);
}

void MenuGame::InscreaseAdoptValue() {
    if (MenuAdopt* adopt = Adopt()) adopt->InscreaseAdoptValue();
}

void MenuGame::ResetAdoption() {
    if (MenuAdopt* adopt = Adopt()) adopt->Reset();
}

// Closes the prompts tied to objects of the map, plus the go-home prompt that lives on the Game.
// The minimap, the menuOut button and the adoption buttons are left as they are.
void MenuGame::HideWorldPrompts() {
    DeactivateMenuAgro();
    DeactivateMenuBox();
    DeactivateMenuArticle();
    DeactivateMenuNurse();
    DeactivateMenuArena();
    DeactivateMenuPet();
    if (Game* g = game())
        if (g->menuGoHome) g->menuGoHome->Hide();
}

}  // namespace Mirafen
