// The fight menu's counts and the fight-end panel's money count-up.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuFightEnd.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

// Each test starts from a loaded game whose state has already been moved to Playing and stepped
// once, so the menus are tried inside a running level.
class FightScreens : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
        game()->SetState(Mirafen::Game::States::Playing);
        Step();
    }
    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    // Reads the parent's own flag, so the answer tells whether the count's group was switched off,
    // and does not change when something higher up, such as a closed menu, is hidden.
    static bool GroupShown(engine::ui::Text* t) { return t->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(FightScreens, DisplayShowsOnlyTheStocksHeldAndUnlocks) {
    struct Case {
        int shields, boosts;
    };
    Mirafen::MenuFight* menu = game()->menuFight.get();
    for (Case c : {Case{0, 3}, Case{2, 0}, Case{0, 0}}) {
        player()->SetShields(c.shields);
        player()->SetBoosts(c.boosts);
        // Locked first, so that buttons found usable below were unlocked by Display and are not
        // left over from the pass before.
        menu->LockButtons();
        int refreshed = 0;
        // The listener holds a reference to this pass's counter, so it must be removed before the
        // pass ends, or the next Display would write to a dead variable.
        auto handle = menu->onDisplay.Add([&] { ++refreshed; });
        menu->Display();
        menu->onDisplay.Remove(handle);
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(GroupShown(menu->tShields.get()), c.shields != 0);
        EXPECT_EQ(GroupShown(menu->tBoosts.get()), c.boosts != 0);
        if (c.boosts) {
            EXPECT_EQ(menu->tBoosts->text(), std::to_string(c.boosts));
        }
        for (auto* b : {menu->bAttack.get(), menu->bSpecial.get(), menu->bCookie.get()})
            EXPECT_TRUE(b->interactable()) << c.shields << " " << c.boosts;
    }
    // Without a listener the display still unlocks.
    menu->LockButtons();
    menu->Display();
    EXPECT_TRUE(menu->bAttack->interactable());
    player()->SetCookies(7);
    EXPECT_EQ(menu->tCookies->text(), "7");
}

TEST_F(FightScreens, MoneyCountsUpOverThreeSecondsAndNextClosesThePanel) {
    Mirafen::MenuFightEnd* end = game()->menuFightEnd.get();
    int runs = 0;
    end->Display();
    end->actionNext = [&] { ++runs; };
    Step();
    EXPECT_FALSE(GroupShown(end->tMoney.get())) << "the money group starts hidden";
    EXPECT_FALSE(end->bDouble->gameObject().activeSelf());
    // The gain is added to whatever the player holds. At 1.5 s the text must lie strictly between
    // 0 and 100; 1.5 + 1.6 = 3.1 s is just past the end, where it must read exactly 100.
    player()->SetMoney(player()->money() + 100);
    StepSeconds(1.5);
    int halfway = std::stoi(end->tMoney->text());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    StepSeconds(1.6);
    EXPECT_EQ(end->tMoney->text(), "100");
    // No frame runs between the two presses, so the second cannot rely on the panel having closed
    // in a step.
    end->bNext->Press();
    end->bNext->Press();
    Step();
    EXPECT_EQ(runs, 1) << "one continuation per won fight";
    EXPECT_FALSE(end->gameObject().activeSelf());
}

}  // namespace
}  // namespace game_test
