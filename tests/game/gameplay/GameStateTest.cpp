/*
 * Drives the loaded game through its states and checks what each change does to the map, the trash
 * container, the menus, the saved level and the analytics reports. LoadAt saves a level, loads the
 * scene and only then attaches the state listener and the recorder, so both lists start after the
 * game has entered Home. The tests then call SetState, Win or Lose and check the result directly,
 * without stepping a frame. Maps are numbered from 0 and levels from 1, so level 3 plays on Map2.
 */
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuFightEnd.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuWin.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/core/ILevelAnalytics.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using States = Game::States;
using Mirafen::Loomkit::ADataManager;

// Takes the hub's analytics slot and keeps the level reports in order ("start 2", "end won").
class ReportRecorder : public Mirafen::Loomkit::BaseManager, public Mirafen::Loomkit::ILevelAnalytics {
public:
    // Reports reach this object only once it has put itself in the hub's slot, so a launch's own
    // reports from before LoadAt adds it are not in the list.
    void Awake() override { mfManager()->SetLevelAnalytics(this); }
    void OnGameStarted(int level) override { reports.push_back("start " + std::to_string(level)); }
    void OnGameFinished(bool win, const std::string&) override {
        reports.push_back(win ? "end won" : "end lost");
    }
    std::vector<std::string> reports;
};

class GameState : public GameSceneFixture {
protected:
    // The level has to be saved before the load, because the first frame already builds the map
    // for it. Level 1 is what an empty save reads as, so nothing is written for it. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void LoadAt(int level) {
        if (level != 1) ADataManager::SetInt(Mirafen::DataManager::LEVEL, level);
        LoadGame();
        ASSERT_NE(game(), nullptr);
        game()->onStateChange.Add([this](States s) { events.push_back(s); });
        recorder = Mirafen::Loomkit::MFManager::instance->gameObject().AddComponent<ReportRecorder>();
    }
    std::string MapName() const { return game()->map ? game()->map->gameObject().name() : "none"; }
    int Level() const { return Mirafen::DataManager::DATAMANAGER->GetLevel(); }

    std::vector<States> events;
    ReportRecorder* recorder = nullptr;
};

TEST_F(GameState, SceneStartEntersHomeWithTheLevelsMap) {
    LoadAt(1);
    EXPECT_EQ(game()->state(), States::Home);
    EXPECT_EQ(MapName(), "Map0");
    ASSERT_TRUE(game()->trash);
    EXPECT_EQ(game()->trash->gameObject().name(), "Trash");
    EXPECT_EQ(game()->trash->parent(), &game()->transform());
    EXPECT_EQ(game()->map->transform().parent(), &game()->transform());
    EXPECT_TRUE(game()->menuHome->isShown());
    EXPECT_FALSE(game()->menuGame->isShown());
}

TEST_F(GameState, SettingTheCurrentStateChangesNothing) {
    LoadAt(1);
    // Kept to compare identity: a rebuilt map would have the same name, Map0, but another address.
    Mirafen::Map* map = game()->map.get();
    game()->SetState(States::Home);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game()->map.get(), map);
    EXPECT_TRUE(engine::IsAlive(map));
}

TEST_F(GameState, WonFightRaisesWinThenPlayingInOneCall) {
    LoadAt(1);
    game()->SetState(States::Playing);
    Mirafen::Map* map = game()->map.get();
    // Drops what entering Playing recorded, so both lists hold only what Win() causes.
    events.clear();
    recorder->reports.clear();

    game()->Win();

    // Win is only passed through: listeners see it, but by the time the call returns the state is
    // Playing again. The old level's end is reported before the new level's start.
    EXPECT_EQ(events, (std::vector<States>{States::Win, States::Playing}));
    EXPECT_EQ(game()->state(), States::Playing);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(recorder->reports, (std::vector<std::string>{"end won", "start 2"}));
    // With no map choice kept, the next Home goes by the level: level 2 gives Map1.
    EXPECT_FALSE(Mirafen::ResourcesManager::RESOURCESMANAGER->mapLast());
    EXPECT_TRUE(game()->menuGame->isShown());
    EXPECT_FALSE(game()->menuWin->isShown());
    // The map in play stays until the next Home, which builds the next level's map.
    EXPECT_EQ(game()->map.get(), map);
    game()->SetState(States::Home);
    EXPECT_EQ(MapName(), "Map1");
}

// Traces two fights from level 3. The loss raises the level to 4 while Home still builds Map2; the
// win then raises it to 5 and Home builds Map4, so Map3 is never visited.
TEST_F(GameState, LostFightAdvancesTheLevelButKeepsTheMapChoice) {
    LoadAt(3);
    ASSERT_EQ(MapName(), "Map2");
    game()->SetState(States::Playing);
    recorder->reports.clear();

    game()->Lose();
    EXPECT_EQ(game()->state(), States::Lose);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(recorder->reports, (std::vector<std::string>{"end lost"}));
    EXPECT_TRUE(game()->menuLose->isShown());

    game()->SetState(States::Home);
    EXPECT_EQ(MapName(), "Map2");

    // Winning there clears the choice: the next Home builds the map of the level reached.
    game()->SetState(States::Playing);
    game()->Win();
    game()->SetState(States::Home);
    EXPECT_EQ(Level(), 5);
    EXPECT_EQ(MapName(), "Map4");
}

TEST_F(GameState, HomeDestroysTheOldWorldAtOnce) {
    LoadAt(1);
    game()->SetState(States::Playing);
    // Refs turn false once their object is destroyed, where raw pointers would be left dangling
    // and could not be tested.
    engine::Ref<engine::GameObject> oldMap(&game()->map->gameObject());
    engine::Ref<engine::Transform> oldTrash(game()->trash.get());
    // Stands for something a fight left behind; as a child of the trash it has to go when the
    // trash goes.
    engine::Ref<engine::GameObject> effect(engine::GameObject::Create("Effect", game()->trash.get()));

    game()->SetState(States::Home);

    // Checked before the frame ends: nothing waits for the deferred destruction.
    EXPECT_FALSE(oldMap);
    EXPECT_FALSE(oldTrash);
    EXPECT_FALSE(effect);
    ASSERT_TRUE(game()->map);
    ASSERT_TRUE(game()->trash);
    EXPECT_EQ(game()->trash->childCount(), 0);
    int trashes = 0;
    // Each comparison adds 0 or 1. An old container that was still alive beside the new one would
    // bring the sum to 2.
    for (engine::Transform* child : game()->transform().children())
        trashes += child->gameObject().name() == "Trash" && child->gameObject().alive();
    EXPECT_EQ(trashes, 1);
}

// A team saved with a species the catalogue no longer has is reported and skipped; every rebuild goes on.
TEST_F(GameState, AnUnknownSavedSpeciesDoesNotStopTheRebuild) {
    // Saved ahead of LoadAt, since the load is what reads the team back.
    ADataManager::SetArray<int>("MONSTER_TEAM", {999});
    LoadAt(1);
    EXPECT_TRUE(log().AnyAtLeast(engine::LogLevel::Warning));
    // Two rounds show that the bad entry does not stop a later rebuild either. No fight is won or
    // lost, so the level stays 1 and the map stays Map0.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        game()->SetState(States::Playing);
        game()->SetState(States::Home);
        EXPECT_EQ(game()->state(), States::Home);
        EXPECT_EQ(MapName(), "Map0");
    }
}

TEST_F(GameState, PanelsOutsideTheStatesKeepTheirVisibility) {
    LoadAt(1);
    game()->menuFightEnd->Display();
    game()->menuGoHome->Display();
    // Playing comes twice so that every step is a real change; setting the current state again
    // would do nothing and prove nothing. The number printed on failure is the state that hid the
    // panel.
    for (States s : {States::Playing, States::Adopt, States::Playing, States::Lose}) {
        game()->SetState(s);
        EXPECT_TRUE(game()->menuFightEnd->isShown()) << static_cast<int>(s);
        EXPECT_TRUE(game()->menuGoHome->isShown()) << static_cast<int>(s);
    }
    // The rebuild closes the prompts that belong to the old map; the fight-end panel stays as it is.
    game()->SetState(States::Home);
    EXPECT_TRUE(game()->menuFightEnd->isShown());
    EXPECT_FALSE(game()->menuGoHome->isShown());
}

}  // namespace
}  // namespace game_test
