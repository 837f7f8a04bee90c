/*
 * Plays a chain of quests through the loaded game scene and checks the screen, the player's stock
 * and the saved keys together. Events are raised by name, the active row counts the ones of its
 * own kind, and at the target its button takes a click that pays the reward and moves on to the
 * next quest. QUEST_INDEX and CURRENT_QUEST_VALUE hold that state between runs, so tests of a
 * restart write them before the load. Loops over several cases end a round with RecreateWorld, so
 * that the next load starts from a new world. The last two tests cover the quest button on the HUD
 * and the badge board.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/world/BadgesTrophees.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/DailyQuests.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuQuests.h"
#include "game/menus/QuestBloc.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using Mirafen::Icon;
using Mirafen::ItemType;
using Mirafen::MenuQuests;
using Mirafen::Quest;
using Mirafen::QuestBloc;
using Mirafen::Loomkit::ADataManager;

class Quests : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A save with a team, so the title's Play opens the HUD.
        ADataManager::SetArray<int>("MONSTER_TEAM", {0});
        // Stored as a float because the adoption checks read it with GetFloat; their default of -1
        // would show a missing key.
        ADataManager::SetFloat("ADOPT", 0);
    }

    MenuQuests* menu() const { return game()->menuQuests.get(); }
    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }

    // Loads the game, then swaps the shipped chain for `chain` and builds its active row.
    void LoadWithChain(std::vector<Quest> chain) {
        // Any row built from the shipped chain has to go at once, not at the end of the frame. A
        // destroyed row takes its listener with it, so only the new row counts events. The list is
        // cleared as well, since row() takes an empty list to mean that no quest is active.
        LoadGame();
        for (auto& row : menu()->currentQuests)
            if (row) engine::DestroyImmediate(&row->gameObject());
        menu()->currentQuests.clear();
        // The chain came in by value, so moving from it leaves the shared kChain whole.
        menu()->quests = std::move(chain);
        // Shown, so that its claim button takes presses.
        menu()->Display();
    }
    // Looks only at the front of the list. After a claim the front is the next quest's row, while
    // the claimed one may still be fading out in the scene.
    QuestBloc* row() const {
        return menu()->currentQuests.empty() ? nullptr : menu()->currentQuests.front().get();
    }
    // Gives "none" when there is no row or no text, so a comparison fails with a readable value
    // instead of reading through null.
    std::string Progress() const {
        return row() && row()->tQuestQuantity ? row()->tQuestQuantity->text() : "none";
    }
    // Reads the dot's own switch, not its state in the hierarchy, so the answer holds while the
    // HUD above it is hidden.
    bool Dot() const { return menu()->dailyQuests->notification->activeSelf(); }
    // A row counts as claimable once its button has a click listener; the look of the button plays
    // no part.
    bool Armed(QuestBloc* r) const { return r->bReward->onClick.count() > 0; }
    void Claim(QuestBloc* r) {
        r->bReward->Press();
        Step();
    }
    void Raise(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            Game::RaiseQuestEvent(name);
    }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Saved(const char* key) { return ADataManager::GetInt(key, -1); }
};

// The first entry asks for two Fight events and pays five candies. The number after the target is
// the editor data's count, which a row does not start from.
const std::vector<Quest> kChain = {
    {Icon::Fight, 2, 0, ItemType::Candy, 5},
    {Icon::Box, 1, 0, ItemType::Cookie, 2},
    {Icon::Revive, 1, 0, ItemType::Adoption, 1},
};

TEST_F(Quests, TheChainAdvancesIsClaimedOnceAndWrapsFromZero) {
    LoadWithChain(kChain);
    ASSERT_NE(row(), nullptr);
    QuestBloc* first = row();
    EXPECT_EQ(Progress(), "0/2");
    EXPECT_FALSE(Armed(first));

    // Box is the second quest's kind, so the row waiting for Fight must ignore it: one Box and one
    // Fight give 1/2, not 2/2.
    Raise("Box");
    Raise("Fight");
    EXPECT_EQ(Progress(), "1/2");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 1);
    EXPECT_FALSE(Armed(first));
    EXPECT_FALSE(Dot());
    EXPECT_TRUE(first->questIcon->gameObject().activeSelf());

    // Reaching the target swaps the row's look: the quest icon and the bar go, the reward icon
    // comes, and both rounds take the complete colour.
    Raise("Fight");
    EXPECT_EQ(Progress(), "2/2");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 2);
    EXPECT_TRUE(Armed(first));
    EXPECT_TRUE(Dot());
    EXPECT_FALSE(first->questIcon->gameObject().activeSelf());
    EXPECT_TRUE(first->rewardIcon->gameObject().activeSelf());
    EXPECT_FALSE(first->quantityBar->activeSelf());
    EXPECT_EQ(first->round->color(), QuestBloc::COMPLETE_COLOR);
    EXPECT_EQ(first->roundShadow->color(), QuestBloc::COMPLETE_COLOR);

    Step(10);
    EXPECT_GT(first->bReward->transform().localScale().x, 1.0f) << "the claim button pulses";
    // Events past the target still count; the claim stays armed once.
    Raise("Fight");
    EXPECT_EQ(Progress(), "3/2");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 3);
    // The event past the target arms the button again, so the old listener must be replaced; two
    // of them would pay ten candies for one press.
    EXPECT_EQ(first->bReward->onClick.count(), 1u);
    EXPECT_FLOAT_EQ(first->bReward->transform().localScale().x, 1.0f) << "the pulse starts again from rest";
    Step(10);
    // Read just before the claim, so the check is on the gain of 5 and not on what the save held.
    int candies = player()->candies();
    Claim(first);
    EXPECT_EQ(player()->candies(), candies + 5);
    EXPECT_EQ(Saved("CANDIES"), candies + 5);
    EXPECT_EQ(Saved(MenuQuests::QUEST_INDEX), 1);
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 0);
    EXPECT_FALSE(Dot());
    ASSERT_NE(row(), nullptr);
    EXPECT_NE(row(), first);
    EXPECT_EQ(Progress(), "0/1");

    // A second press on the fading row pays nothing more.
    first->bReward->Press();
    Step();
    EXPECT_EQ(player()->candies(), candies + 5);
    EXPECT_EQ(Saved(MenuQuests::QUEST_INDEX), 1);

    // The old row no longer counts and goes once its claim tween ends.
    engine::Ref<engine::GameObject> old(&first->gameObject());
    Raise("Fight");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 0);
    // The two waits bracket the claim tween: the row is still there after about 0.3 s and gone
    // after about 0.6 s.
    StepSeconds(0.3);
    EXPECT_TRUE(old);
    StepSeconds(0.3);
    EXPECT_FALSE(old);

    int cookies = player()->cookies();
    Raise("Box");
    Claim(row());
    EXPECT_EQ(player()->cookies(), cookies + 2);
    EXPECT_EQ(Saved(MenuQuests::QUEST_INDEX), 2);

    float adopt = ADataManager::GetFloat("ADOPT", -1);
    Raise("Revive");
    Claim(row());
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), adopt + 1);
    // Past the last quest: index 0 at once, and no row until the next load.
    EXPECT_EQ(Saved(MenuQuests::QUEST_INDEX), 0);
    EXPECT_EQ(row(), nullptr);
    Raise("Fight");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 0) << "an event with no row listening is lost";

    // Shown again within the same run, the first quest starts over from zero.
    menu()->Hide();
    menu()->Display();
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->quest().quest, Icon::Fight);
    EXPECT_EQ(Progress(), "0/2");
    EXPECT_FALSE(Armed(row()));
    Raise("Fight");
    EXPECT_EQ(Progress(), "1/2");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 1);
}

// The saved index picks the second quest, whose target of 2 differs from the first one's 1, so a
// row built from the wrong entry would show in the text. A saved count of 5 comes back as 5/2:
// progress past the target is kept, and the claim is armed at once.
TEST_F(Quests, ARestartRestoresTheSavedQuestAndItsProgress) {
    struct Case {
        int progress;
        std::string shown;
        bool armed;
    };
    for (const Case& c :
         {Case{0, "0/2", false}, Case{1, "1/2", false}, Case{2, "2/2", true}, Case{5, "5/2", true}}) {
        std::vector<Quest> chain = {{Icon::Fight, 1, 0, ItemType::Candy, 1},
                                    {Icon::Training, 2, 0, ItemType::Candy, 1}};
        // Both keys must be written before the load, because the row is built from them.
        ADataManager::SetInt(MenuQuests::QUEST_INDEX, 1);
        ADataManager::SetInt(MenuQuests::CURRENT_QUEST_VALUE, c.progress);
        LoadWithChain(chain);
        ASSERT_NE(row(), nullptr);
        EXPECT_EQ(row()->quest().quest, Icon::Training);
        EXPECT_EQ(Progress(), c.shown) << c.progress;
        EXPECT_EQ(Armed(row()), c.armed) << c.progress;
        EXPECT_EQ(Dot(), c.armed) << c.progress;
        EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), c.progress);
        RecreateWorld();
    }
}

// A saved index past the end of the chain (a shorter chain than the one that saved it) wraps without carrying
// the old quest's progress into the first one.
TEST_F(Quests, AnIndexPastTheChainStartsItAgainFromNoProgress) {
    ADataManager::SetInt(MenuQuests::QUEST_INDEX, 5);
    ADataManager::SetInt(MenuQuests::CURRENT_QUEST_VALUE, 2);
    LoadWithChain(kChain);
    // The first load only repairs the keys: index 5 is past the three quests, so index and count
    // both go to 0 and no row is built. The second LoadQuests then finds index 0 and builds the
    // Fight row.
    EXPECT_EQ(row(), nullptr);
    EXPECT_EQ(Saved(MenuQuests::QUEST_INDEX), 0);
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 0);
    menu()->LoadQuests();
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(Progress(), "0/2");
    EXPECT_FALSE(Armed(row()));
}

// Xp and Shield change none of the stocks checked here, yet their claim still moves the index on,
// so a chain cannot get stuck on them.
TEST_F(Quests, RewardsPayTheirKindAndEveryClaimAdvances) {
    struct Case {
        ItemType reward;
        int candies, cookies;
        float adopt;
    };
    for (const Case& c :
         {Case{ItemType::Candy, 3, 0, 0}, Case{ItemType::Cookie, 0, 3, 0}, Case{ItemType::Adoption, 0, 0, 3},
          Case{ItemType::Xp, 0, 0, 0}, Case{ItemType::Shield, 0, 0, 0}}) {
        // The claim of the round before left the index at 1, so it is set back to reach the reward
        // under test.
        ADataManager::SetInt(MenuQuests::QUEST_INDEX, 0);
        // The second quest gives the chain somewhere to go: with one entry the index would wrap to
        // 0 and the advance could not be seen.
        LoadWithChain({{Icon::Box, 1, 0, c.reward, 3}, {Icon::Box, 1, 0, ItemType::Candy, 1}});
        int candies = player()->candies(), cookies = player()->cookies(), shields = player()->shields();
        float adopt = ADataManager::GetFloat("ADOPT", -1);
        Raise("Box");
        Claim(row());
        EXPECT_EQ(player()->candies() - candies, c.candies) << static_cast<int>(c.reward);
        EXPECT_EQ(player()->cookies() - cookies, c.cookies) << static_cast<int>(c.reward);
        EXPECT_EQ(player()->shields(), shields) << static_cast<int>(c.reward);
        EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1) - adopt, c.adopt) << static_cast<int>(c.reward);
        EXPECT_EQ(Saved(MenuQuests::QUEST_INDEX), 1);
        RecreateWorld();
    }
}

TEST_F(Quests, OnlyTheActiveRowListensAndOnlyToItsKind) {
    LoadWithChain({{Icon::Fight, 1, 0, ItemType::Candy, 1},
                   {Icon::Fight, 3, 0, ItemType::Candy, 1},
                   {Icon::BadgeWater, 1, 0, ItemType::Candy, 1}});
    Mirafen::QuestEvent* fight = menu()->FindQuestEvent("Fight");
    ASSERT_NE(fight, nullptr);
    // Two quests in the chain are of the Fight kind, but only the active one may listen; a count
    // of 2 would advance both from one event.
    EXPECT_EQ(fight->action.count(), 1u);
    Raise("Fight");
    Claim(row());
    EXPECT_EQ(fight->action.count(), 1u) << "the claimed row stopped listening, the next one listens";
    Raise("Fight");
    EXPECT_EQ(Progress(), "1/3");

    // A row destroyed takes exactly its own listener away.
    engine::DestroyImmediate(&row()->gameObject());
    EXPECT_EQ(fight->action.count(), 0u);
    Raise("Fight");
    // The list still has the entry of the destroyed row, so it is emptied before LoadQuests is
    // asked for a new one.
    menu()->currentQuests.clear();

    // A kind nothing raises never advances; raising a name no entry has is logged and changes nothing.
    ADataManager::SetInt(MenuQuests::QUEST_INDEX, 2);
    ADataManager::SetInt(MenuQuests::CURRENT_QUEST_VALUE, 0);
    menu()->LoadQuests();
    ASSERT_NE(row(), nullptr);
    Raise("Fight", 3);
    Raise("BadgeWood");
    Raise("NoSuchQuest");
    EXPECT_TRUE(log().Contains("[MenuQuests] no quest event named NoSuchQuest"));
    EXPECT_EQ(Progress(), "0/1");
    EXPECT_EQ(Saved(MenuQuests::CURRENT_QUEST_VALUE), 0);
}

TEST_F(Quests, CorruptSavesAndTablesAreReadSafely) {
    ADataManager::SetInt(MenuQuests::QUEST_INDEX, -4);
    ADataManager::SetInt(MenuQuests::CURRENT_QUEST_VALUE, -7);
    // A target of 0 is read as 1, so the quest still needs an event before it can be claimed. The
    // 3 is the editor data's count: had it been used, the text would begin at 3 and not at 0.
    LoadWithChain({{Icon::Box, 0, 3, ItemType::Candy, 1}});
    ASSERT_NE(row(), nullptr);
    EXPECT_TRUE(log().Contains("[MenuQuests] saved QUEST_INDEX holds -4; reading 0"));
    EXPECT_TRUE(log().Contains("[MenuQuests] saved CURRENT_QUEST_VALUE holds -7; reading 0"));
    EXPECT_TRUE(log().Contains("[QuestBloc] quest Box asks for 0 events; it asks for 1"));
    EXPECT_EQ(Progress(), "0/1") << "the editor data's count is not the row's";
    Raise("Box");
    EXPECT_EQ(Progress(), "1/1");
    EXPECT_FLOAT_EQ(row()->maskFiller->fillAmount(), 1.0f);

    // An empty chain shows nothing and raises nothing.
    menu()->currentQuests.clear();
    menu()->quests.clear();
    menu()->LoadQuests();
    EXPECT_EQ(row(), nullptr);
    Raise("Box");
}

TEST_F(Quests, TheQuestButtonStandsOnTheHudAndTogglesThePanel) {
    LoadGame();
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(menu()->dailyQuests.get(), nullptr);
    engine::GameObject* button = &menu()->dailyQuests->gameObject();
    engine::GameObject* panel = &menu()->gameObject();
    EXPECT_EQ(button->name(), "bQuest");
    EXPECT_FALSE(button->activeInHierarchy());
    // Goes in through the title's own Play button, which needs the team saved in SetUp to open the
    // HUD.
    Find("Canvas/MenuHome/bPlay")->GetComponent<engine::ui::Button>()->Press();
    Step();
    ASSERT_EQ(game()->state(), Game::States::Playing);
    ASSERT_TRUE(button->activeInHierarchy()) << "the quest button shows with the HUD";
    auto* bQuest = button->GetComponent<engine::ui::Button>();
    bQuest->Press();
    Step();
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_NE(row(), nullptr);
    EXPECT_TRUE(row()->gameObject().activeInHierarchy());
    bQuest->Press();
    Step();
    EXPECT_FALSE(panel->activeInHierarchy());

    // Leaving for the title closes the panel with the HUD.
    bQuest->Press();
    Step();
    game()->SetState(Game::States::Home);
    Step();
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(button->activeInHierarchy());

    // Hide takes the button and the panel away until the HUD shows again.
    game()->SetState(Game::States::Playing);
    Step();
    // No frame runs between the press and Hide, so a panel opened in the same frame must be closed
    // too.
    bQuest->Press();
    menu()->dailyQuests->Hide();
    Step();
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(button->activeInHierarchy());
}

// A badge lights from either of two sources. The old saved number n stands for the arenas before
// it, so 4 lights the first three, 1 lights none and 99 stops at the five there are. A beaten
// arena lights its own badge by an id that starts at 1, so 3 lights the third alone.
TEST_F(Quests, TheBadgeBoardShowsTheBeatenArenas) {
    struct Case {
        int legacy;  // saved "ARENA_ELEMENT", or -1 for none
        std::vector<int> beaten;
        std::vector<bool> shown;
    };
    for (const Case& c :
         {Case{-1, {}, {false, false, false, false, false}}, Case{4, {}, {true, true, true, false, false}},
          Case{-1, {3}, {false, false, true, false, false}}, Case{1, {5}, {false, false, false, false, true}},
          Case{99, {}, {true, true, true, true, true}}}) {
        // Clears what the round before saved, or its beaten arenas would light badges in this one.
        ADataManager::DeleteAll(true);
        if (c.legacy >= 0) ADataManager::SetInt(Mirafen::BadgesTrophees::ARENA_ELEMENT, c.legacy);
        LoadGame();
        for (int id : c.beaten)
            Mirafen::Loomkit::MFBehaviour::DATAMANAGER->BeatArena(id);
        ASSERT_TRUE(game()->map);
        Mirafen::BadgesTrophees* board = game()->map->badgesTrophees.get();
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->badges.size(), 5u);
        // The second pass checks that updating again changes nothing.
        for (int pass = 0; pass < 2; ++pass) {
            board->UpdateBadges();
            for (size_t i = 0; i < 5; ++i)
                EXPECT_EQ(board->badges[i]->activeSelf(), c.shown[i]) << c.legacy << " badge " << i;
        }
        // The old number is only read; the update must leave it in the save as it was.
        if (c.legacy >= 0) {
            EXPECT_EQ(ADataManager::GetInt(Mirafen::BadgesTrophees::ARENA_ELEMENT, -1), c.legacy);
        }
        if (c.legacy == 99) {
            EXPECT_TRUE(log().Contains("[BadgesTrophees] saved ARENA_ELEMENT 99"));
        }
        RecreateWorld();
    }
}

}  // namespace
}  // namespace game_test
