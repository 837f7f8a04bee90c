/*
 * Drives the panel of one selected monster at home. Activate binds the monster and sets the gauges
 * and icons that depend on it, SetButtons then splits the buttons between a knocked-out and a
 * living one, and Update moves the revive gauge while the bound monster is down. The training
 * button works in two stages through the Training gauge, whose result goes to a callback handed in
 * by SetupTrainingButton. Candy and go-out presses start a cool-down here; their effect is not
 * part of these handlers.
 */
#include "game/menus/MenuPet.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/training/Training.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuPet, 0);
ENGINE_REFLECT(MenuPet, ENGINE_FIELD(tCandies), ENGINE_FIELD(bCandy), ENGINE_FIELD(bGoOut),
               ENGINE_FIELD(bTraining), ENGINE_FIELD(bEvolve), ENGINE_FIELD(bHealing), ENGINE_FIELD(bHide),
               ENGINE_FIELD(iTraining), ENGINE_FIELD(iUnhide), ENGINE_FIELD(iHide),
               ENGINE_FIELD(instantEvolveBanner), ENGINE_FIELD(trainingJauge), ENGINE_FIELD(iHeal),
               ENGINE_FIELD(healReward), ENGINE_FIELD(pettingEffect));

void MenuPet::Awake() {
    AMenu::Awake();
    if (Player* p = player()) {
        p->onCandyChange.Add(this, [this](int candies) { RefreshCandies(candies); });
        // The event reports later changes only, so the current count is written once by hand.
        RefreshCandies(p->candies());
    }
    if (bCandy)
        bCandy->onClick.Add(this, [this] {
            PlaySfx("Select25");
            CoolDown(bCandy.get());
        });
    if (bGoOut)
        bGoOut->onClick.Add(this, [this] {
            PlaySfx("Select25");
            CoolDown(bGoOut.get());
        });
    if (bHide)
        bHide->onClick.Add(this, [this] {
            if (Monster* m = monster.get()) m->HideUnHideHome();
            SetBHideImage();
        });
    if (bEvolve) bEvolve->gameObject().SetActive(true);
}

// Blocks the button for BUTTON_COOLDOWN (1.5 s) so that quick taps count once. The delayed call
// holds a Ref, since the button may be destroyed before the time is up.
void MenuPet::CoolDown(engine::ui::Button* button) {
    if (!button) return;
    button->SetInteractable(false);
    engine::Ref<engine::ui::Button> b(button);
    InvokeCallback(
        BUTTON_COOLDOWN,
        [b] {
            if (engine::ui::Button* live = b.get()) live->SetInteractable(true);
        },
        false);
}

void MenuPet::RefreshCandies(int candies) {
    if (tCandies) tCandies->SetText(std::to_string(candies));
}

void MenuPet::Update() {
    Game* g = game();
    Monster* m = monster.get();
    if (!g || g->state() != Game::States::Playing || !m || !m->isDead()) return;
    // The gauge fills as the remaining time falls: with 75 of 300 left it shows (300 - 75) / 300 =
    // 0.75.
    if (iHeal) iHeal->SetFillAmount((REGEN_TIME - m->regenTime()) / REGEN_TIME);
    // Without a gauge image the fill reads 0, so the reward offer below depends on the team alone.
    float fill = iHeal ? iHeal->fillAmount() : 0.f;
    int team = 0;
    // Team slots can be empty, so only the filled ones count. The offer needs a second monster
    // besides the one that is down.
    if (Player* p = player())
        for (const auto& member : p->monsters)
            if (member) ++team;
    if (healReward) healReward->SetActive(fill < 1 && team > 1);
}

void MenuPet::Display() {
    AMenu::Display();
}

void MenuPet::Hide() {
    AMenu::Hide();
    // The panel may close during a candy cool-down; the button is given back at once so the next
    // opening does not start with it blocked.
    if (bCandy) bCandy->SetInteractable(true);
    if (Training* t = trainingJauge.get()) t->Hide();
}

void MenuPet::Activate(Monster* m) {
    if (!m) return;
    // Energy is on a scale of 100 and the fill on a scale of 1: 40 gives 0.4.
    if (iTraining) iTraining->SetFillAmount(static_cast<float>(m->GetEnergy()) / 100.f);
    if (Training* t = trainingJauge.get()) t->Reset();
    gameObject().SetActive(true);
    // Must come before SetBHideImage, which reads the bound monster and not the argument.
    monster = m;
    SetBHideImage();
    if (bEvolve) bEvolve->gameObject().SetActive(!m->isEvolution);
}

// A knocked-out monster loses evolve, go out and training and gets the healing button instead.
// Evolve is also hidden for one that is already an evolution.
void MenuPet::SetButtons(Monster* m) {
    if (!m) return;
    bool dead = m->isDead();
    if (bEvolve) {
        bEvolve->SetInteractable(!dead);
        bEvolve->gameObject().SetActive(!dead && !m->isEvolution);
    }
    if (bGoOut) bGoOut->SetInteractable(!dead);
    if (bHealing) bHealing->gameObject().SetActive(dead);
    if (bTraining) bTraining->SetInteractable(!dead);
    SetEvolveButton(m);
}

void MenuPet::SetEvolveButton(Monster* m) {
    // Shown up to level 9 for a monster that is not yet an evolution; level 10 turns it off.
    if (instantEvolveBanner && m) instantEvolveBanner->SetActive(!m->isEvolution && m->level() < 10);
}

void MenuPet::SetBHideImage() {
    Monster* m = monster.get();
    if (!bHide || !m) return;
    engine::ui::Image* face = nullptr;
    // The face to swap is the child named "Icon" when it has an Image, otherwise the button's own
    // Image.
    if (engine::Transform* icon = bHide->transform().Find("Icon"))
        face = icon->gameObject().GetComponent<engine::ui::Image>();
    if (!face) face = bHide->gameObject().GetComponent<engine::ui::Image>();
    // The sprite shows what a press will do next, so a hidden monster gets the unhide one. The
    // hide button's handler calls this after toggling for that reason.
    if (face) face->SetSprite(m->IsHidden() ? iUnhide : iHide);
}

void MenuPet::SetupTrainingButton(std::function<void(int)> trainMonster) {
    _trainMonster = std::move(trainMonster);
    if (bTraining) bTraining->onClick.Add(this, [this] { PressTraining(); });
}

void MenuPet::PressTraining() {
    PlaySfx("Select25");
    Training* t = trainingJauge.get();
    if (!t) return;
    // The first press only opens the gauge; a later press, with the gauge open and not busy, does
    // the training.
    if (!t->IsTraining()) {
        t->Activate();
        return;
    }
    if (t->IsBusy()) return;
    t->Train([this](int xp) {
        // The callback is looked up when the result arrives, and the xp is dropped if none was
        // set.
        if (_trainMonster) _trainMonster(xp);
    });
}

bool MenuPet::IsTraining() const {
    Training* t = trainingJauge.get();
    return t && t->IsTraining();
}

}  // namespace Mirafen
