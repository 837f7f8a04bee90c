/*
 * Runs the nursery panel, which lists the player's monsters as buttons in two columns: those that
 * can be placed and those that can be taken back. Display rebuilds the lists and stops the
 * player's walking, and Hide clears them and restores it. A press goes through PlaceOrTake, which
 * sends the monster off, moves its button to the other column and rewires it for the reverse
 * action. The placed count is rebuilt with the lists and kept in step by PlaceMonster and
 * TakeMonster.
 */
#include "game/menus/MenuNursery.h"

#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Nurse.h"
#include "game/menus/ButtonMonster.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuNursery, 0);
ENGINE_REFLECT(MenuNursery, ENGINE_FIELD(contentPlace), ENGINE_FIELD(contentTake), ENGINE_FIELD(bTemplate),
               ENGINE_FIELD(countText), ENGINE_FIELD(bBack));

namespace {
// Does nothing when the player, its state manager or its out state is missing.
void SetWalkSpeed(Player* p, float speed) {
    if (p && p->stateManager)
        if (PlayerOutState* out = p->stateManager->outState.get()) out->speed = speed;
}
}  // namespace

void MenuNursery::Start() {
    if (bBack) bBack->onClick.Add(this, [this] { Hide(); });
}

void MenuNursery::Display() {
    AMenu::Display();
    FillContent();
    SetWalkSpeed(player(), 0);
}

void MenuNursery::Display(Nurse* at) {
    Display();
    // Setting the nurse after the lists are built is soon enough, because only PlaceMonster reads
    // it, on a press.
    nurse = at;
}

void MenuNursery::Hide() {
    AMenu::Hide();
    DeleteContent();
    // Restores the fixed WALK_SPEED, not the speed the player had before the panel opened.
    SetWalkSpeed(player(), WALK_SPEED);
}

void MenuNursery::FillContent() {
    // Lists left by a Display without its Hide go first, so no monster is listed twice.
    DeleteContent();
    placed = 0;
    Player* p = player();
    if (p) {
        // The monster that follows the player is left out of both columns, so it cannot be placed
        // from here.
        Monster* following = p->selectedMonster.get();
        // Works on a copy, so the loop does not depend on the player's own list staying unchanged.
        std::vector<engine::Ref<Monster>> team = p->monsters;
        for (const engine::Ref<Monster>& m : team)
            if (m && m.get() != following) Fill(m.get());
    }
    SetText();
}

void MenuNursery::Fill(Monster* mon) {
    engine::Transform* holder = nullptr;
    bool place = true;
    // Tested before isDead, so a dead monster that is in the nursery is still listed and can be
    // taken back; a dead one outside it is skipped.
    if (mon->isNursery()) {
        holder = contentTake.get();
        place = false;
        // Counted before the checks on holder and template, so the total stays right even if the
        // button cannot be made.
        ++placed;
    } else if (mon->isDead()) {
        return;
    } else {
        holder = contentPlace.get();
    }
    if (!holder || !bTemplate) return;
    engine::GameObject* go = engine::Instantiate(bTemplate, holder);
    ButtonMonster* bt = go ? go->GetComponent<ButtonMonster>() : nullptr;
    if (!bt) {
        engine::Log::Warning("[MenuNursery] the button template has no ButtonMonster: " +
                             mon->gameObject().name() + " is not listed");
        // Removes the clone at once, since DeleteContent finds buttons by their ButtonMonster and
        // would never pick this one up.
        if (go) engine::DestroyImmediate(go);
        return;
    }
    go->SetName(mon->gameObject().name());
    bt->Setup(*mon);
    Listen(mon, bt, place);
}

void MenuNursery::Listen(Monster* monster, ButtonMonster* bt, bool place) {
    if (!bt->button) return;
    // The listener holds Refs and tests both on a press, as either the monster or the button may
    // be gone by then.
    engine::Ref<Monster> mon(monster);
    engine::Ref<ButtonMonster> button(bt);
    // The old listener carries the old direction; left in place, one press would both place and
    // take the monster.
    bt->button->onClick.RemoveAll();
    bt->button->onClick.Add(bt, [this, mon, button, place] {
        if (mon && button) PlaceOrTake(mon.get(), button.get(), place);
    });
}

void MenuNursery::PlaceOrTake(Monster* monster, ButtonMonster* bt, bool place) {
    // Both columns are needed up front, so a monster is not sent off while its button has nowhere
    // to go.
    if (!contentPlace || !contentTake) return;
    if (place) {
        // Full, or nowhere to send it: the button stays where it is with its listener.
        if (placed >= MAX_PLACED || !PlaceMonster(monster)) return;
        bt->transform().SetParent(contentTake.get(), false);
    } else {
        bt->transform().SetParent(contentPlace.get(), false);
        TakeMonster(monster);
    }
    // Flips the direction: a button just moved to contentTake now takes its monster back on the
    // next press.
    Listen(monster, bt, !place);
}

bool MenuNursery::PlaceMonster(Monster* monster) {
    Nurse* n = nurse.get();
    // posNusery is read for its position below, so a nurse without one is treated like no nurse.
    if (!n || !n->posNusery) {
        engine::Log::Warning("[MenuNursery] no nurse to hand " + monster->gameObject().name() +
                             " to: it stays home");
        return false;
    }
    monster->GoNursery(n->posRoaming, n->posNusery->position());
    ++placed;
    SetText();
    return true;
}

void MenuNursery::TakeMonster(Monster* monster) {
    // A monster still walking in stops there rather than arriving after it was sent home.
    engine::tween::Kill(&monster->transform());
    monster->SetIsNursery(false);
    monster->GoHome();
    --placed;
    SetText();
}

void MenuNursery::SetText() {
    if (!countText) return;
    countText->SetText(std::to_string(placed) + "/" + std::to_string(MAX_PLACED));
    // Red once the limit is reached, green while at least one place is free.
    countText->SetColor(placed >= MAX_PLACED ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
}

void MenuNursery::DeleteContent() {
    for (engine::Transform* holder : {contentPlace.get(), contentTake.get()}) {
        if (!holder) continue;
        // The children are copied first because destroying them changes the holder's own list.
        // Only those with a ButtonMonster are removed, so other objects under the holder stay.
        std::vector<engine::Transform*> children = holder->children();
        for (engine::Transform* t : children)
            if (t->gameObject().GetComponent<ButtonMonster>()) engine::DestroyImmediate(&t->gameObject());
    }
}

}  // namespace Mirafen
