#include "game/menus/MenuPet.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/content/Sprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/menus/MenuAdopt.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuPet, 0);
ENGINE_REFLECT(MenuPet, ENGINE_FIELD(tCandies), ENGINE_FIELD(bCandy), ENGINE_FIELD(bGoOut),
               ENGINE_FIELD(bTraining), ENGINE_FIELD(bEvolve), ENGINE_FIELD(bHealing), ENGINE_FIELD(bHide),
               ENGINE_FIELD(iTraining), ENGINE_FIELD(iUnhide), ENGINE_FIELD(iHide),
               ENGINE_FIELD(instantEvolveBanner), ENGINE_FIELD(iHeal), ENGINE_FIELD(healReward),
               ENGINE_FIELD(pettingEffect));

void MenuPet::Awake() {
    AMenu::Awake();
    if (Player* p = player()) {
        p->onCandyChange.Add(this, [this](int candies) { RefreshCandies(candies); });
        RefreshCandies(p->candies());
    }
    if (bGoOut)
        bGoOut->onClick.Add(this, [this] {
            Player* p = player();
            Monster* m = monster.get();
            if (!p || !m || !p->stateManager) return;
            if (PlayerHomeState* home = p->stateManager->homeState.get()) home->GoOut(m);
        });
    if (bEvolve)
        bEvolve->onClick.Add(this, [this] {
            if (GAME && GAME->menuAdopt) GAME->menuAdopt->EvolveAfterRewardedAd(monster.get());
        });
}

void MenuPet::RefreshCandies(int candies) {
    if (tCandies) tCandies->SetText(std::to_string(candies));
}

void MenuPet::Hide() {
    AMenu::Hide();
    if (bCandy) bCandy->SetInteractable(true);
}

void MenuPet::Activate(Monster* m) {
    if (!m) return;
    if (iTraining) iTraining->SetFillAmount(static_cast<float>(m->GetEnergy()) / 100.f);
    gameObject().SetActive(true);
    monster = m;
    if (bEvolve) bEvolve->gameObject().SetActive(!m->isEvolution);
}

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
    if (instantEvolveBanner && m) instantEvolveBanner->SetActive(!m->isEvolution && m->level() < 10);
}

}  // namespace Mirafen
