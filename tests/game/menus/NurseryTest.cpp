#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Nurse.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/ButtonMonster.h"
#include "game/menus/MenuNursery.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::MenuNursery;
using Mirafen::Monster;
using Mirafen::Loomkit::ADataManager;

// A team of five on the map, the first one following the player.
class Nursery : public GameSceneFixture {
protected:
    void LoadTeam(const std::vector<int>& species = {0, 2, 4, 6, 8}) {
        ADataManager::SetArray<int>("MONSTER_TEAM", species);
        ADataManager::SetFloat("ADOPT", 0);
        LoadGame();
        game()->SetState(Mirafen::Game::States::Playing);
        Step();
        team = player()->team();
        ASSERT_EQ(team.size(), species.size()) << log().Dump();
        player()->selectedMonster = team[0];
    }
    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    MenuNursery* panel() const { return game()->menuNursery.get(); }
    Mirafen::Nurse* nurse() const {
        engine::Transform* t = game()->map->transform().Find("Nursery/Nurse");
        return t ? t->gameObject().GetComponent<Mirafen::Nurse>() : nullptr;
    }
    float& walkSpeed() const { return player()->stateManager->outState->speed; }

    // The monsters listed in a column, in order, as team positions.
    std::vector<int> Listed(engine::Transform* column) const {
        std::vector<int> out;
        for (engine::Transform* child : column->children())
            for (size_t i = 0; i < team.size(); ++i)
                if (child->gameObject().name() == team[i]->gameObject().name())
                    out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<int> Place() const { return Listed(panel()->contentPlace.get()); }
    std::vector<int> Take() const { return Listed(panel()->contentTake.get()); }
    void Press(int member) {
        const std::string name = team[static_cast<size_t>(member)]->gameObject().name();
        for (engine::Transform* column : {panel()->contentPlace.get(), panel()->contentTake.get()})
            for (engine::Transform* child : column->children())
                if (child->gameObject().name() == name) {
                    child->gameObject().GetComponent<Mirafen::ButtonMonster>()->button->Press();
                    Step();
                    return;
                }
        ADD_FAILURE() << "no button for team member " << member;
    }
    std::string Count() const { return panel()->countText->text(); }
    bool CountIsRed() const { return panel()->countText->color() == engine::Color(1, 0, 0, 1); }
    bool CountIsGreen() const { return panel()->countText->color() == engine::Color(0, 1, 0, 1); }

    std::vector<Monster*> team;
};

TEST_F(Nursery, ListsThePlaceableAndThePlacedButNeitherTheFollowerNorTheKnockedOut) {
    LoadTeam();
    // 1 knocked out at home, 2 knocked out in the nursery, 3 in the nursery, 4 at home.
    team[1]->SetIsDead(true);
    team[2]->SetIsDead(true);
    team[2]->SetIsNursery(true);
    team[3]->SetIsNursery(true);
    panel()->Display(nurse());
    EXPECT_EQ(Place(), std::vector<int>{4});
    EXPECT_EQ(Take(), (std::vector<int>{2, 3}));
    EXPECT_EQ(panel()->placed, 2);
    EXPECT_EQ(Count(), "2/3");
    EXPECT_TRUE(CountIsGreen());
    // Each button shows its monster.
    auto* bt = panel()->contentPlace->children()[0]->gameObject().GetComponent<Mirafen::ButtonMonster>();
    EXPECT_EQ(bt->image->sprite(), team[4]->monsterIcon);
    EXPECT_EQ(bt->outline->color(), team[4]->monsterColor);
}

TEST_F(Nursery, PlacesUpToThreeAndTakesBack) {
    LoadTeam();
    panel()->Display(nurse());
    EXPECT_EQ(Place(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Count(), "0/3");
    Press(1);
    Press(2);
    EXPECT_EQ(Count(), "2/3");
    EXPECT_TRUE(CountIsGreen());
    EXPECT_TRUE(team[1]->isNursery());
    Press(3);
    EXPECT_EQ(Count(), "3/3");
    EXPECT_TRUE(CountIsRed());
    EXPECT_EQ(Take(), (std::vector<int>{1, 2, 3}));

    // A fourth is refused: the button stays with its listener, the monster at home.
    Press(4);
    EXPECT_EQ(Place(), std::vector<int>{4});
    EXPECT_FALSE(team[4]->isNursery());
    EXPECT_EQ(panel()->placed, 3);

    // Taken out while still walking in: back on its couch for good and placeable again; pressed again:
    // placed again.
    Press(2);
    StepSeconds(1);
    EXPECT_FALSE(team[2]->isNursery());
    EXPECT_EQ(team[2]->transform().localPosition(), engine::Vector3(0));
    EXPECT_EQ(Place(), (std::vector<int>{4, 2}));
    EXPECT_EQ(Count(), "2/3");
    EXPECT_TRUE(CountIsGreen());
    Press(4);
    EXPECT_TRUE(team[4]->isNursery());
    EXPECT_EQ(Count(), "3/3");
    Press(2);
    EXPECT_FALSE(team[2]->isNursery());
    EXPECT_EQ(Place(), std::vector<int>{2});
}

TEST_F(Nursery, PlacedMonstersWalkToTheNurseAndRoamItsCorners) {
    LoadTeam();
    panel()->Display(nurse());
    Press(1);
    StepSeconds(1);
    const engine::Vector3 entry = nurse()->posNusery->position();
    EXPECT_LT(engine::Vec3::Distance(team[1]->transform().position(), entry), 3.f);
    ASSERT_EQ(team[1]->posRoaming.size(), nurse()->posRoaming.size());
    EXPECT_EQ(team[1]->posRoaming[0].get(), nurse()->posRoaming[0].get());
}

// The panel recounts from the monsters at every display, and membership is not saved.
TEST_F(Nursery, HideDropsTheListsAndTheNextDisplayRebuildsThem) {
    LoadTeam();
    panel()->Display(nurse());
    Press(3);
    panel()->Hide();
    Step();
    EXPECT_FALSE(panel()->gameObject().activeSelf());
    EXPECT_TRUE(panel()->contentPlace->children().empty());
    EXPECT_TRUE(panel()->contentTake->children().empty());
    panel()->Display(nurse());
    EXPECT_EQ(Take(), std::vector<int>{3});
    EXPECT_EQ(Place(), (std::vector<int>{1, 2, 4}));
    // Two displays in a row list each monster once.
    panel()->Display(nurse());
    EXPECT_EQ(Take(), std::vector<int>{3});
    EXPECT_EQ(Place().size(), 3u);

    panel()->Hide();
    player()->SaveTeam();
    Relaunch();
    game()->SetState(Mirafen::Game::States::Playing);
    Step();
    for (Monster* m : player()->team())
        EXPECT_FALSE(m->isNursery());
}

TEST_F(Nursery, OpenStopsWalkingAndClosingWalksAtSix) {
    for (float before : {6.f, 10.f, 0.f}) {
        LoadTeam();
        walkSpeed() = before;
        panel()->Display(nurse());
        EXPECT_FLOAT_EQ(walkSpeed(), 0) << before;
        Step();
        panel()->bBack->Press();
        Step();
        EXPECT_FLOAT_EQ(walkSpeed(), 6) << before;
        EXPECT_FALSE(panel()->gameObject().activeSelf());
        RecreateWorld();
    }
}

// Every state change closes the panel.
TEST_F(Nursery, AStateChangeClosesIt) {
    LoadTeam();
    panel()->Display(nurse());
    game()->SetState(Mirafen::Game::States::Home);
    Step();
    EXPECT_FALSE(panel()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(walkSpeed(), 6);
}

// Without a nurse there is nowhere to send a monster: it stays listed at home and the count holds.
TEST_F(Nursery, WithoutANursePlacingChangesNothing) {
    LoadTeam();
    panel()->Display();
    Press(1);
    EXPECT_EQ(log().Count("[MenuNursery] no nurse"), 1);
    EXPECT_EQ(Place(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(team[1]->isNursery());
    EXPECT_EQ(Count(), "0/3");
    // The nurse known, the same button places.
    panel()->nurse = nurse();
    Press(1);
    EXPECT_TRUE(team[1]->isNursery());
    EXPECT_EQ(Count(), "1/3");
}

// A knock-out flag saved in another kind reads as not knocked out, with one log line.
TEST_F(Nursery, ABadSavedKnockOutFlagIsLoggedAndTheMonsterListed) {
    ADataManager::SetString("4_DEAD", "yes");
    LoadTeam();
    panel()->Display(nurse());
    EXPECT_EQ(Place(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(log().Count("4_DEAD1"), 1) << log().Dump();
}

}  // namespace
}  // namespace game_test
