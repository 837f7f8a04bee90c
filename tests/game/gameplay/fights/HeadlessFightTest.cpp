// A whole wild fight on the fixed clock, its timeline checked step by step from the clash (T0), then its
// variants: the enemy begins, the player's special, the enemy's special, a cookie, a lost fight.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/fights/CoinFlip.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuFightEnd.h"
#include "game/menus/MenuLose.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/fights/FightFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using Mirafen::Monster;
using Mirafen::MonsterState;
using Mirafen::Loomkit::ADataManager;

// The tests share one pattern: queue the random draws, act, wait for a visible change, and compare
// its time with that of the change before. Draws are consumed in the order they were pushed, so
// each script has to be complete before the clock reaches the moment that uses it.
class HeadlessFight : public FightFixture {
protected:
    // Expects `at` to fall `delta` seconds after `from`, within two frames.
    static void ExpectAfter(double from, double at, double delta, const char* what) {
        // A negative time stands for a wait that ran out. The assertion leaves only this helper,
        // so the calling test goes on and may report later steps as well.
        ASSERT_GE(at, 0) << what << " never happened";
        EXPECT_NEAR(at - from, delta, kTolerance) << what;
    }
    // Asks about the whole chain of parents, since the menu counts as shown only when nothing
    // above it is hidden.
    bool MenuShown() const { return menuFight()->gameObject().activeInHierarchy(); }
    // Both halves matter: a button can stay interactable inside a hidden menu, and a shown menu
    // can be locked, and neither is the player's turn.
    bool AttackReady() const { return MenuShown() && menuFight()->bAttack->interactable(); }
    // The coin draws: who begins (3: the opponent), then the number of turns.
    void ScriptCoin(int who, int turns) { random().Push(who).Push(turns); }
    // One hit: the attacker's critical roll, then the defender's shield roll.
    void ScriptHit(double crit = 0.5, double shield = 0.5) { random().Push(crit).Push(shield); }
    // Waits for exactly this value, so a hit of another size runs into the time limit instead of
    // passing as a late one.
    double UntilHealth(Monster* m, int hp) {
        return Until([this, m, hp] { return Health(m) == hp; });
    }
};

TEST_F(HeadlessFight, PlayerWinsAndCapturesOnTheTimeline) {
    Prepare({});
    // A failed assertion inside Prepare returns from Prepare alone; without this check the test
    // would go on with a fight that was never set up.
    if (HasFatalFailure()) return;
    // Has to be queued before the toss. A first draw of 0 lets the player begin, and 10 turns
    // become the 20 half turns checked below, an even count that leaves the coin on the side it
    // started with.
    ScriptCoin(0, 10);
    double t0 = StartFight();
    ASSERT_GT(t0, 0);
    EXPECT_EQ(wild_->state(), MonsterState::Fight);
    EXPECT_FALSE(pet_->agent()->enabled());
    EXPECT_FLOAT_EQ(pet_->agent()->stoppingDistance(), 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Mirafen::FightingArea* a = area();
    EXPECT_EQ(a->ally(), pet_);
    EXPECT_EQ(a->enemy(), wild_);
    // The pet is already on its stand and at its fight scale when the clash is reported, three
    // seconds before the coin shows.
    EXPECT_NEAR(engine::Vec3::Distance(pet_->transform().position(), a->monsterSpot->position()), 0, 1e-4);
    float s = pet_->GetFightScale();
    EXPECT_NEAR(pet_->transform().localScale().x, s, 1e-5);

    Mirafen::CoinFlip* coin = fightState()->coinFlip.get();
    ASSERT_NE(coin, nullptr);
    double tossed = Until([&] { return coin->gameObject().activeSelf(); });
    ExpectAfter(t0, tossed, 3.0, "coin toss");
    EXPECT_EQ(player()->stateManager->current(), fightState());
    EXPECT_TRUE(fightState()->canRotate)
        << "the fight state's entry gives the look-around back during the toss";
    EXPECT_EQ(coin->halfTurns(), 20);
    EXPECT_TRUE(pet_->agent()->enabled());
    double ended = Until([&] { return !coin->gameObject().activeSelf(); });
    ExpectAfter(tossed, ended, 3.0, "toss reported");
    // The turn is recognised by a usable button rather than by the menu alone, because the menu is
    // also on screen, locked, while an attack is under way.
    double turn = Until([&] { return AttackReady(); });
    ExpectAfter(ended, turn, 0.3, "first turn");

    // Three attacks of 6 (5, weakness) against 16 HP; the enemy answers twice with 4.
    int petHp[] = {20, 16, 12};
    // Two entries are enough: 16 - 6 = 10 and 10 - 6 = 4. The third hit goes to -2 and ends the
    // fight, so it is awaited through the end panel instead of a health value.
    int wildHp[] = {10, 4};
    double press = turn;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Health(pet_), petHp[round]) << round;
        // The pet's two rolls are queued before the press and the enemy's two only once the menu
        // has gone, so neither hit can use up the other's draws.
        ScriptHit();
        Press("Canvas/MenuFight/bAttack");
        EXPECT_FALSE(menuFight()->bAttack->interactable()) << "locked until the next turn";
        // Leaves before the index reaches past the end of wildHp, and press still holds the start
        // of the third turn for the knock-out check after the loop.
        if (round == 2) break;
        double hit = UntilHealth(wild_, wildHp[round]);
        ExpectAfter(press, hit, 2.5, "pet's hit");
        EXPECT_TRUE(MenuShown()) << "the menu stays, locked, until the enemy's turn";
        double back = Until([&] { return !MenuShown(); });
        ExpectAfter(hit, back, 2.0, "pet back, enemy's turn");
        EXPECT_FALSE(pet_->isResetting());
        ScriptHit();
        double struck = UntilHealth(pet_, petHp[round + 1]);
        ExpectAfter(back, struck, 3.5, "enemy's hit");
        // Timed afresh in each round, so small frame errors do not add up over the fight.
        press = Until([&] { return AttackReady(); });
        ExpectAfter(struck, press, 2.0, "enemy back, player's turn");
    }
    double knocked = Until([&] { return menuFightEnd()->gameObject().activeSelf(); });
    // The same 2.5 s as an ordinary hit: the panel opens with the blow itself and does not wait
    // for the pet to walk back.
    ExpectAfter(press, knocked, 2.5, "knock-out");
    EXPECT_EQ(wild_->state(), MonsterState::None);
    EXPECT_EQ(pet_->state(), MonsterState::None);
    EXPECT_FALSE(wild_->isDead()) << "an enemy's knock-out is never its saved flag";
    EXPECT_EQ(Health(pet_), 20) << "both bars refill at the fight's end";
    EXPECT_EQ(Health(wild_), 14) << "from -2, the heal starts at the current health";
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(fightState()->canRotate);
    EXPECT_EQ(menuFightEnd()->moneyReward(), 2195);
    EXPECT_FALSE(ADataManager::HasKey("MONSTER_LEVEL" + std::to_string(kWild)));
    // Read before Next is pressed, because the level is expected to rise by one there and the
    // money to stay as it is.
    int level = ADataManager::GetInt("LEVEL", 0);
    int money = player()->money();

    Run(0.2);
    // A second press while the first one's continuation runs captures nothing more.
    Press("Canvas/MenuFightEnd/bNext");
    // Pressed on the button object directly, with no step after the first press, so it arrives
    // before the closing panel has had a frame.
    menuFightEnd()->bNext->Press();
    Step();
    EXPECT_FALSE(menuFightEnd()->gameObject().activeSelf());
    // The captured monster, 0, joins behind the pet, 4. The saved keys below that carry a 0 belong
    // to the captured one.
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[4,0]");
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL0", 0), 8);
    // The fallbacks in these reads are picked to fail: -1 here, true for the dead flag and false
    // for the wild flag, so a key that was never written cannot pass for a correct one.
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LOVE0", -1), 0);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("MONSTER_XP0", -1), 0);
    EXPECT_FALSE(ADataManager::GetBool("0_DEAD", true));
    EXPECT_TRUE(ADataManager::GetBool("WILD_MONSTER0", false));
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LOVE4", -1), 0) << "a third of no love is none";
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), level + 1);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f);
    EXPECT_EQ(player()->money(), money) << "a wild win pays no money by itself";
    // The 14 left after the refill becomes a full 16 once the monster has been captured.
    EXPECT_EQ(Health(wild_), 16);
    EXPECT_FALSE(wild_->isEnemy);
    EXPECT_FALSE(wild_->isWild);
    EXPECT_EQ(wild_->transform().parent(), player()->GetMonsterSpot(1));
    EXPECT_EQ(pet_->state(), MonsterState::Walk);
    EXPECT_EQ(player()->stateManager->current(), player()->stateManager->outState.get());
    EXPECT_TRUE(player()->stateManager->outState->canMove);
    EXPECT_FALSE(area()->gameObject().activeSelf());
    EXPECT_EQ(game()->state(), Game::States::Playing);

    // Where the pet's walk back would have ended, nothing hands a turn over.
    Run(2.5);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(wild_->state(), MonsterState::None);
}

TEST_F(HeadlessFight, EnemyBeginsWhenTheCoinSaysSo) {
    Prepare({});
    if (HasFatalFailure()) return;
    ScriptCoin(3, 10);
    double t0 = StartFight();
    Mirafen::CoinFlip* coin = fightState()->coinFlip.get();
    Until([&] { return coin->gameObject().activeSelf(); });
    EXPECT_EQ(coin->halfTurns(), 21) << "an odd count turns the coin over";
    ScriptHit();
    double struck = UntilHealth(pet_, 16);
    // The sum of the player-first timeline: 3.0 to the toss, 3.0 for the toss, 0.3 to the first
    // turn and 3.5 for an enemy's attack make 9.8 s.
    ExpectAfter(t0, struck, 9.8, "enemy's first hit");
    EXPECT_FALSE(MenuShown());
    double turn = Until([&] { return AttackReady(); });
    ExpectAfter(struck, turn, 2.0, "player's turn after the enemy's");
}

TEST_F(HeadlessFight, PlayerSpecialHitsThirteenAndComesBack) {
    Prepare({});
    if (HasFatalFailure()) return;
    ScriptCoin(0, 10);
    StartFight();
    double s = Until([&] { return AttackReady(); });
    ASSERT_TRUE(menuFight()->bSpecial->interactable());
    Press("Canvas/MenuFight/bSpecial");
    EXPECT_EQ(pet_->turnSpecial(), 2);
    // Here the menu goes away when the pet arrives, not after the hit as with a plain attack, so
    // its disappearance marks the start of the special's second half.
    double setup = Until([&] { return !MenuShown(); });
    ExpectAfter(s, setup, 1.25, "special set-up on arrival");
    EXPECT_FALSE(fightState()->canRotate);
    // The rolls are needed only at the hit, 2.25 s after the set-up, so queuing them now is still
    // in time. Without a critical or a shield the special takes 13 of the 16 health, which leaves
    // 3.
    ScriptHit();
    double hit = UntilHealth(wild_, 3);
    ExpectAfter(setup, hit, 2.25, "special hit");
    // The resetting flag alone is not enough, since it is also false before the way back has
    // begun; the remaining distance shows that the pet has arrived.
    double back = Until([&] { return !pet_->isResetting() && pet_->agent()->remainingDistance() < 0.025f; });
    ExpectAfter(hit, back, 1.75, "pet back after the special");
    double view = Until([&] { return fightState()->canRotate; });
    // Measured from the hit like the return above, so the look-around comes back one second after
    // the pet does.
    ExpectAfter(hit, view, 2.75, "camera home, look-around back");
}

TEST_F(HeadlessFight, SpecialThatKnocksOutEndsTheFightForGood) {
    // The levels are set far apart so that a single special is enough to knock the wild monster
    // out.
    Prepare({.petLevel = 10, .wildLevel = 4});
    if (HasFatalFailure()) return;
    ScriptCoin(0, 10);
    StartFight();
    Until([&] { return AttackReady(); });
    Press("Canvas/MenuFight/bSpecial");
    ScriptHit();
    double knocked = Until([&] { return menuFightEnd()->gameObject().activeSelf(); });
    ASSERT_GT(knocked, 0);
    // Runs past the 2.75 s after which a special that leaves the enemy standing gives the
    // look-around back, so a late camera return would show up here.
    Run(3);
    EXPECT_FALSE(fightState()->canRotate) << "the camera's return gives no look-around after a knock-out";
    EXPECT_FALSE(pet_->isResetting());
    EXPECT_NEAR(engine::Vec3::Distance(pet_->transform().position(), area()->monsterSpot->position()), 0, 0.1)
        << "the winner walks back to its stand, not into the beaten monster";
    EXPECT_FALSE(MenuShown());
}

TEST_F(HeadlessFight, EnemySpecialFromLevelTen) {
    Prepare({.petLevel = 10, .wildLevel = 10});
    if (HasFatalFailure()) return;
    ScriptCoin(3, 10);
    double t0 = StartFight();
    // The order counts: the coin has used its two draws or still has them in front, then comes the
    // choice of move, then the two rolls of the hit. Pushing the hit first would hand the critical
    // roll to the choice.
    random().Push(4);  // the enemy's move: a special
    ScriptHit();
    double struck = UntilHealth(pet_, 10);
    // Decision at +7.3, arrival 5 units later, hit 2.25 s after.
    ExpectAfter(t0, struck, 6.3 + 1 + 1.25 + 2.25, "enemy's special");
    double turn = Until([&] { return AttackReady(); });
    ExpectAfter(struck, turn, 1.75, "player's turn after the enemy's special");
}

TEST_F(HeadlessFight, CookieHealsAndGivesTheTurnAway) {
    Prepare({});
    if (HasFatalFailure()) return;
    ScriptCoin(0, 10);
    StartFight();
    Until([&] { return AttackReady(); });
    // One full exchange comes first, because the pet has to be wounded before a heal can be seen:
    // its own attack uses these rolls, the enemy's answer the next pair, and it drops from 20 to
    // 16.
    ScriptHit();
    Press("Canvas/MenuFight/bAttack");
    ScriptHit();
    UntilHealth(pet_, 16);
    double c = Until([&] { return AttackReady(); });
    int changes = 0;
    player()->onCookieChange.Add([&](int) { ++changes; });
    Press("Canvas/MenuFight/bCookie");
    // The cookie is spent and saved at the press itself, while the health changes only when it
    // lands, so the count is checked without any step.
    EXPECT_EQ(player()->cookies(), 0);
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -1), 0);
    EXPECT_EQ(changes, 2) << "down to 0, then held at 0";
    EXPECT_TRUE(menuFight()->rewwardCookie->activeSelf());
    EXPECT_FALSE(menuFight()->bAttack->interactable());
    double healed = UntilHealth(pet_, 20);
    ExpectAfter(c, healed, 0.6, "the cookie lands");
    EXPECT_FALSE(MenuShown()) << "the enemy's turn";
    double moves = Until([&] { return wild_->isAttacking(); });
    // One second for the decision plus a single frame of 1/60 s, in which the attack starts.
    ExpectAfter(healed, moves, 1.0 + 1.0 / 60, "enemy moves after its decision");
}

TEST_F(HeadlessFight, LostFightReachesTheLoseScreenAndRetryRebuildsTheMap) {
    Prepare({.petLevel = 2, .wildLevel = 8});
    if (HasFatalFailure()) return;
    // A round sum to take from: with the 40 drawn for the lose screen, 60 must be left.
    player()->SetMoney(100);
    ScriptCoin(0, 10);
    StartFight();
    EXPECT_FALSE(menuFight()->bSpecial->interactable()) << "below level 5 the special is off";
    double turn = Until([&] { return AttackReady(); });
    EXPECT_TRUE(menuFight()->levelBanner->activeSelf());
    ScriptHit();
    Press("Canvas/MenuFight/bAttack");
    double hit = UntilHealth(wild_, 15);
    ExpectAfter(turn, hit, 2.5, "pet's hit of 1");
    ScriptHit();
    // The knock-out is awaited by state because the health is no use as a sign: by the time the
    // wait ends it has been refilled to 4, and the enemy's from 15 to 16.
    double knocked = Until([&] { return pet_->state() == MonsterState::None; });
    // The pet's 2.0 s way back and the enemy's 3.5 s attack, as on the winning timeline.
    ExpectAfter(hit, knocked, 5.5, "pet knocked out by the enemy's first hit");
    EXPECT_TRUE(ADataManager::GetBool(std::to_string(kPet) + "_DEAD", false));
    EXPECT_FLOAT_EQ(pet_->regenTime(), 300);
    EXPECT_EQ(Health(pet_), 4);
    EXPECT_EQ(Health(wild_), 16);
    EXPECT_FALSE(fightState()->canRotate);
    // Taken before the lose screen opens, since a lost fight also raises the saved LEVEL by one.
    int level = ADataManager::GetInt("LEVEL", 0);
    random().Push(40);  // the money the lose screen takes
    double lost = Until([&] { return game()->state() == Game::States::Lose; });
    ExpectAfter(knocked, lost, 3.0, "lose screen");
    EXPECT_TRUE(game()->menuLose->gameObject().activeSelf());
    EXPECT_EQ(player()->money(), 60);
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), level + 1);
    EXPECT_FALSE(menuFightEnd()->gameObject().activeSelf());

    Mirafen::Map* before = game()->map.get();
    // The name is copied while the old map still stands; after the retry the old pointer is
    // compared as an address and not followed.
    std::string mapName = before->gameObject().name();
    // The title rebuilds the map with its own draws.
    engine::Random::SetSource(nullptr);
    Step();
    Press("Canvas/MenuLose/bRetry");
    // Pressed again before a step has run, so a retry handled twice would have its chance to show.
    game()->menuLose->bRetry->Press();
    Step();
    EXPECT_EQ(game()->state(), Game::States::Home);
    ASSERT_NE(game()->map.get(), nullptr);
    EXPECT_NE(game()->map.get(), before);
    EXPECT_EQ(game()->map->gameObject().name(), mapName) << "a lost level is played again on its map";
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("MONSTER_HEAL" + std::to_string(kPet), -1), 300)
        << "the timer does not run in state None";
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// Against a pair the fight runs the same loop; Next ends the pair's fight instead of capturing.
TEST_F(HeadlessFight, APairsMonsterIsBeatenWithoutCapture) {
    // The pair's level follows the team's: boosts and shields decide it.
    Prepare({.petLevel = 40, .boosts = 10, .shields = 10});
    if (HasFatalFailure()) return;
    engine::Random::SetSource(nullptr);  // the pairs draw their own walks and rewards
    Mirafen::Duo* duo = nullptr;
    // Takes the first pair that is not a boss. The search is passed true to take in inactive
    // objects, and the pair found is switched on by hand before it is used.
    for (Mirafen::Duo* d : game()->map->gameObject().GetComponentsInChildren<Mirafen::Duo>(true))
        if (!d->isBoss && !duo) duo = d;
    ASSERT_NE(duo, nullptr);
    duo->gameObject().SetActive(true);
    Step();
    ASSERT_TRUE(duo->isAlive);
    Monster* enemy = duo->monster.get();
    ASSERT_NE(enemy, nullptr);
    // Team and level are kept from before the clash, so the end can show that the team is
    // unchanged while the level went up by one.
    std::string team = ADataManager::GetString("MONSTER_TEAM", "");
    int level = ADataManager::GetInt("LEVEL", 0);
    // The fight is started through the pair, so the clash is awaited by the pet's state, for at
    // most 5 s.
    duo->LaunchClash();
    ASSERT_GT(Until([&] { return pet_->state() == MonsterState::Fight; }, 5), 0);
    EXPECT_EQ(area()->enemy(), enemy);
    // The condition also plays: whenever the attack is ready it presses it, and the press locks
    // the button until the next turn, so each turn gets one attack. With free random draws neither
    // the number of rounds nor the health is fixed, so only the end is awaited, within 120 s.
    double end = Until(
        [&] {
            if (AttackReady()) menuFight()->bAttack->Press();
            return menuFightEnd()->gameObject().activeSelf();
        },
        120);
    ASSERT_GT(end, 0) << "the boosted, shielded pet wins; pet " << static_cast<int>(pet_->state()) << " hp "
                      << Health(pet_) << ", enemy " << static_cast<int>(enemy->state()) << " hp "
                      << Health(enemy) << " level " << enemy->level() << " attacking " << enemy->isAttacking()
                      << " resetting " << enemy->isResetting() << " agent "
                      << (enemy->agent() ? enemy->agent()->enabled() : -1) << " menu " << MenuShown()
                      << " pet attacking " << pet_->isAttacking();
    Step();
    Press("Canvas/MenuFightEnd/bNext");
    // A second press while the first one's interstitial may still be up ends nothing more.
    menuFightEnd()->bNext->Press();
    // Next waits for its interstitial when one is due.
    ASSERT_GT(Until([&] { return !menuFightEnd()->gameObject().activeSelf(); }, 30), 0);
    EXPECT_FALSE(duo->isAlive);
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), team) << "a pair's monster is not captured";
    // A capture writes this key for the beaten monster, so its absence shows that the winning path
    // took the pair's branch.
    EXPECT_FALSE(ADataManager::HasKey("WILD_MONSTER" + std::to_string(enemy->index)));
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), level + 1);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f);
    EXPECT_EQ(pet_->state(), MonsterState::Walk);
    EXPECT_EQ(player()->stateManager->current(), player()->stateManager->outState.get());
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// The back button shows again with the coin's result; going home before the first turn takes no turn there.
TEST_F(HeadlessFight, BackRightAfterTheTossOpensNoFightMenuAtHome) {
    Prepare({});
    if (HasFatalFailure()) return;
    ScriptCoin(0, 10);
    StartFight();
    Mirafen::CoinFlip* coin = fightState()->coinFlip.get();
    Until([&] { return coin->gameObject().activeSelf(); });
    // The two waits belong together: the coin is hidden before the toss as well, so waiting for it
    // to be hidden without first seeing it shown would end at once.
    Until([&] { return !coin->gameObject().activeSelf(); });
    engine::Random::SetSource(nullptr);  // home rebuilds the map with its own draws
    Step();
    Press("Canvas/MenuGame/bBack");
    Step();
    EXPECT_EQ(game()->state(), Game::States::Home);
    // The first turn would come 0.3 s after the toss; a full second is long enough for a leftover
    // turn to open the menu.
    Run(1);
    EXPECT_FALSE(MenuShown());
}

}  // namespace
}  // namespace game_test
