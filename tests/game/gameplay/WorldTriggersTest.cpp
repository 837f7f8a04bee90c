/*
 * Loads the real game scene and calls the trigger handlers and events of the world objects
 * directly, so what is tested is their reaction and not collision detection. The tests get at the
 * map through the running game and then look at the menus, the minimap, the trash holder, the log
 * and the analytics session for the effects. Two bodies, one tagged as the player and one not,
 * stand in for whatever walks into a trigger. Time matters just for the shop doors, which are
 * stepped frame by frame.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/world/ArenaArea.h"
#include "game/gameplay/world/BossDoor.h"
#include "game/gameplay/world/GoArena.h"
#include "game/gameplay/world/GoHome.h"
#include "game/gameplay/world/Map.h"
#include "game/gameplay/world/Shop.h"
#include "game/menus/MenuArena.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuMinimap.h"
#include "game/menus/MenuOut.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AnalyticsManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Elements;
using States = Mirafen::Game::States;

// Which of the player's state objects is current; Nothing means no state at all, a case the
// prompts must survive.
enum class PlayerIn { Nothing, Home, Out, Fight };

class WorldTriggers : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
        player = engine::GameObject::Create("Body");
        // Apart from the name, the tag is what tells the two bodies apart: both carry the same
        // kind of collider, so a handler that ignored the tag would fail the stranger cases.
        player->SetTag("Player");
        playerCollider = player->AddComponent<engine::BoxCollider>();
        stranger = engine::GameObject::Create("Stranger");
        strangerCollider = stranger->AddComponent<engine::BoxCollider>();
    }

    // Assigns the current state directly instead of calling SwitchState, so a case changes what
    // the triggers read without playing a transition between states.
    void PutPlayerIn(PlayerIn where) {
        Mirafen::PlayerStateManager* states = Mirafen::Player::PLAYER->stateManager.get();
        switch (where) {
            case PlayerIn::Nothing:
                states->currentState = nullptr;
                break;
            case PlayerIn::Home:
                states->currentState = states->homeState.get();
                break;
            case PlayerIn::Out:
                states->currentState = states->outState.get();
                break;
            case PlayerIn::Fight:
                states->currentState = states->fightState.get();
                break;
        }
    }

    // Reads the game's map afresh on every call, so it still gives the right one after a rebuild;
    // a reference kept across a rebuild would dangle.
    Mirafen::Map& map() { return *game()->map; }
    Mirafen::MenuArena& arenaPrompt() { return *game()->menuGame->menuArena; }
    // The path is relative to the map. A missing object and a missing component both give null, so
    // callers assert on the result before using it.
    template <class T>
    T* Entrance(const std::string& path) {
        engine::Transform* t = map().transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // Adds up the amounts recorded under this key in the session, 0 if there are none. Tests
    // compare it with a count taken beforehand, so earlier events do not matter.
    int GoHomeCount() {
        auto* analytics = Mirafen::Loomkit::MFManager::instance->analyticsManager();
        int n = 0;
        for (auto& [key, amount] : analytics->GetSession().events)
            if (key == "custom_event_1") n += amount;
        return n;
    }

    engine::GameObject* player = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
    engine::GameObject* stranger = nullptr;
    engine::BoxCollider* strangerCollider = nullptr;
};

TEST_F(WorldTriggers, PromptsOpenOnlyForThePlayerWalkingOutside) {
    struct Case {
        bool isPlayer;
        PlayerIn state;
        bool opens;
    };
    Case cases[] = {{true, PlayerIn::Out, true},
                    {true, PlayerIn::Home, false},
                    {true, PlayerIn::Fight, false},
                    {true, PlayerIn::Nothing, false},
                    {false, PlayerIn::Out, false}};
    game()->SetState(States::Playing);  // the arena prompt lives in the HUD
    auto* home = map().GetComponentInChildren<Mirafen::GoHome>();
    auto* wood = Entrance<Mirafen::GoArena>("Arenas/ArenamWoodm/Trigger");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(wood, nullptr);
    for (const Case& c : cases) {
        engine::Collider& other =
            c.isPlayer ? static_cast<engine::Collider&>(*playerCollider) : *strangerCollider;
        // Every case starts from closed prompts and an empty name; otherwise a prompt left open by
        // an earlier step could pass for one opened by this case.
        game()->menuGoHome->Hide();
        arenaPrompt().Hide();
        arenaPrompt().arenaName = "";
        PutPlayerIn(c.state);

        home->OnTriggerEnter(other);
        wood->OnTriggerEnter(other);
        EXPECT_EQ(game()->menuGoHome->isShown(), c.opens) << c.isPlayer << " " << static_cast<int>(c.state);
        EXPECT_EQ(arenaPrompt().isShown(), c.opens);
        EXPECT_EQ(arenaPrompt().arenaName, c.opens ? "ArenamWoodm" : "");
        if (c.opens) {
            EXPECT_EQ(arenaPrompt().element, Elements::Wood);
        }

        // Walking out always closes for the player, in whatever state.
        PutPlayerIn(PlayerIn::Home);
        // Opened by hand because four of the five cases opened nothing, and a closing test needs
        // something to close. The state is Home, where entering opens nothing, to show that
        // leaving does not depend on being outside.
        arenaPrompt().Display();
        arenaPrompt().arenaName = "ArenamWoodm";
        game()->menuGoHome->Display();
        home->OnTriggerExit(other);
        wood->OnTriggerExit(other);
        // For the stranger everything stays as it was set by hand: both prompts open and the arena
        // name kept.
        EXPECT_EQ(game()->menuGoHome->isShown(), !c.isPlayer);
        EXPECT_EQ(arenaPrompt().isShown(), !c.isPlayer);
        EXPECT_EQ(arenaPrompt().arenaName, c.isPlayer ? "" : "ArenamWoodm");
    }
}

TEST_F(WorldTriggers, EntrancesShowTheirLevelAndOnlyTheParkIsOnTheMinimap) {
    auto* park = Entrance<Mirafen::GoArena>("Arenas/ArenamParkm/Trigger");
    auto* wood = Entrance<Mirafen::GoArena>("Arenas/ArenamWoodm/Trigger");
    ASSERT_NE(park, nullptr);
    ASSERT_NE(wood, nullptr);
    Mirafen::MenuMinimap* minimap = game()->menuGame->menuMinimap.get();
    // Both entrances carry the same component, so the icon must depend on which arena it is, not
    // on being an entrance.
    EXPECT_NE(minimap->IconOf(&park->transform()), nullptr);
    EXPECT_EQ(minimap->IconOf(&wood->transform()), nullptr);
    ASSERT_TRUE(wood->tlevel);
    // The level is searched for right after a line break, so it has to begin a line of the label.
    EXPECT_NE(wood->tlevel->text().find("\n" + std::to_string(wood->recLevel)), std::string::npos)
        << wood->tlevel->text();
}

TEST_F(WorldTriggers, ArenaKeyIsTheTextBetweenTheFirstTwoLowerCaseEms) {
    struct Case {
        const char* name;
        const char* key;
    };
    // In "xmWoodmTail" the key starts after the first m and stops before the second, giving
    // "Wood". With a single m it runs to the end of the name, so "Swamp" gives "p"; with no m, or
    // nothing after it, the key is empty.
    for (Case c : {Case{"ArenamWoodm", "Wood"}, Case{"ArenamPark", "Park"}, Case{"xmWoodmTail", "Wood"},
                   Case{"Swamp", "p"}, Case{"Arena", ""}, Case{"m", ""}})
        EXPECT_EQ(Mirafen::Map::ArenaKey(c.name), c.key) << c.name;
}

TEST_F(WorldTriggers, AnArenaAreaIsCreatedOncePerMapAndReactivated) {
    engine::GameObject* minimapButton = &game()->menuGame->bMiniMap->gameObject();
    // Switched on first so that hiding it on entering the arena is visible to the test.
    minimapButton->SetActive(true);
    map().CreateOrActivateArenaArea(Elements::Wood, "ArenamWoodm");
    Mirafen::ArenaArea* area = map().GetArenaArea(Elements::Wood);
    ASSERT_NE(area, nullptr);
    // The area hangs under the trash holder and not under the map, which is why the child count of
    // the trash can show whether another was built.
    EXPECT_EQ(area->transform().parent(), game()->trash.get());
    EXPECT_TRUE(map().isArena());
    EXPECT_FALSE(minimapButton->activeSelf());

    map().SetupFightingArea();
    EXPECT_FALSE(map().advetryContainer->activeSelf());
    map().LeaveArena();
    EXPECT_FALSE(area->gameObject().activeSelf());
    EXPECT_TRUE(minimapButton->activeSelf());
    EXPECT_FALSE(map().isArena());
    EXPECT_TRUE(map().advetryContainer->activeSelf());

    // Counted while the area exists but is inactive. An unchanged count and the same pointer after
    // the second call show that the old area was switched on again instead of a copy being made.
    int children = game()->trash->childCount();
    map().CreateOrActivateArenaArea(Elements::Wood, "ArenamWoodm");
    EXPECT_EQ(map().GetArenaArea(Elements::Wood), area);
    EXPECT_TRUE(area->gameObject().activeSelf());
    EXPECT_EQ(game()->trash->childCount(), children);
}

TEST_F(WorldTriggers, LeavingWithoutAnArenaOnlyShowsTheAds) {
    engine::GameObject* minimapButton = &game()->menuGame->bMiniMap->gameObject();
    // Both objects start hidden, so whatever LeaveArena switches on shows up; without an arena the
    // minimap button must be left alone.
    minimapButton->SetActive(false);
    map().advetryContainer->SetActive(false);
    map().LeaveArena();
    EXPECT_TRUE(map().advetryContainer->activeSelf());
    EXPECT_FALSE(minimapButton->activeSelf());
    EXPECT_FALSE(map().isArena());
}

TEST_F(WorldTriggers, AnEntranceNamingNoArenaIsLoggedAndBuildsNothing) {
    int children = game()->trash->childCount();
    // "Arena" holds no lower-case m, so its key is empty and there is no arena to look up.
    map().CreateOrActivateArenaArea(Elements::Rock, "Arena");
    EXPECT_EQ(game()->trash->childCount(), children);
    EXPECT_EQ(map().GetArenaArea(Elements::Rock), nullptr);
    EXPECT_TRUE(log().Contains("\"Arena\"")) << log().Dump();
}

TEST_F(WorldTriggers, TheBossDoorOpensWhenItsBossIsBeaten) {
    auto* door = map().GetComponentInChildren<Mirafen::BossDoor>();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->boss);
    EXPECT_FALSE(door->portal->activeSelf());
    // Fires the boss's death event without a fight; the door has to be listening to its own boss
    // for the portal to appear.
    door->boss->onBossDie.Invoke();
    EXPECT_TRUE(door->portal->activeSelf());
    EXPECT_TRUE(door->isBossDead);
}

TEST_F(WorldTriggers, TheFirstGoHomePastTheDoorCountsOnce) {
    int before = GoHomeCount();
    // The two menus have separate events, yet three calls across them add just one: the door
    // counts the first, whichever menu it comes from.
    game()->menuGoHome->onGoHome.Invoke();
    game()->menuGame->menuOut->onGoHome.Invoke();
    game()->menuGoHome->onGoHome.Invoke();
    EXPECT_EQ(GoHomeCount(), before + 1);
}

// A rebuild destroys the door; a later go-home must not reach it, and the new door counts again.
TEST_F(WorldTriggers, ListenersGoWithTheDestroyedMap) {
    // Listener counts from before the rebuild. Equal counts afterwards mean the old door's
    // listeners were removed and the new door's added; a leak would raise them.
    size_t prompt = game()->menuGoHome->onGoHome.count();
    size_t out = game()->menuGame->menuOut->onGoHome.count();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<Mirafen::BossDoor> oldDoor(map().GetComponentInChildren<Mirafen::BossDoor>());
    game()->SetState(States::Playing);
    game()->SetState(States::Home);
    EXPECT_FALSE(oldDoor);
    EXPECT_EQ(game()->menuGoHome->onGoHome.count(), prompt);
    EXPECT_EQ(game()->menuGame->menuOut->onGoHome.count(), out);
    int before = GoHomeCount();
    game()->menuGame->menuOut->onGoHome.Invoke();
    EXPECT_EQ(GoHomeCount(), before + 1);
}

TEST_F(WorldTriggers, ShopDoorsSlideOpenAndBackFromWhereTheyAre) {
    auto* shop = map().GetComponentInChildren<Mirafen::Shop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->doors.size(), 2u);
    Mirafen::SlidingDoor& left = shop->doors[0];
    shop->OnTriggerEnter(*strangerCollider);
    // A full second is longer than the 0.6 s that opens the doors below, so a door moved by the
    // stranger would have been caught.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(left.door->localPosition().x, left.xInitial);

    shop->OnTriggerEnter(*playerCollider);
    StepSeconds(0.6);
    EXPECT_NEAR(left.door->localPosition().x, left.xDestination, 1e-4);

    shop->OnTriggerExit(*playerCollider);
    // Closing is interrupted after 0.25 s and reopening after 0.1 s, so the last close starts from
    // a position between the two ends.
    StepSeconds(0.25);
    shop->OnTriggerEnter(*playerCollider);
    StepSeconds(0.1);
    float reopening = left.door->localPosition().x;
    shop->OnTriggerExit(*playerCollider);
    StepSeconds(0.5);
    EXPECT_NE(left.door->localPosition().x, left.xInitial);  // a full second to close, from where it was
    // 0.5 s plus 0.55 s is just past the full second, so the door has arrived even though it had
    // less than the whole way to go.
    StepSeconds(0.55);
    EXPECT_NEAR(left.door->localPosition().x, left.xInitial, 1e-4) << "from " << reopening;
}

}  // namespace
}  // namespace game_test
