/*
 * Stages a fight between the player's pet and a wild monster in the loaded game scene and drives
 * it by game time. A test calls Prepare, which writes the save, loads the game and places both
 * monsters, then StartFight, and then presses buttons and steps frames with Until or Run. The
 * scripted random source installed at the end of Prepare serves the test's own draws, so they must
 * be pushed in the order the game takes them. Reload tears this down before another Prepare in the
 * same test.
 */
#include "tests/game/gameplay/fights/FightFixture.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/world/DayNightManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuFightEnd.h"
#include "loomkit/core/ADataManager.h"

namespace game_test {

using Mirafen::Loomkit::ADataManager;

void FightFixture::SetUp() {
    GameSceneFixture::SetUp();
}

Mirafen::Player* FightFixture::player() const {
    return Mirafen::Loomkit::MFBehaviour::PLAYER;
}

Mirafen::PlayerFightState* FightFixture::fightState() const {
    return player()->stateManager->fightState.get();
}

Mirafen::FightingArea* FightFixture::area() const {
    return game()->map->fightingArea.get();
}

Mirafen::MenuFight* FightFixture::menuFight() const {
    return game()->menuFight.get();
}

Mirafen::MenuFightEnd* FightFixture::menuFightEnd() const {
    return game()->menuFightEnd.get();
}

double FightFixture::Now() {
    return engine::Time::timeAsDouble();
}

// Steps before it checks, so a condition that already holds still costs one frame.
double FightFixture::Until(const std::function<bool()>& done, double limit) {
    double start = Now();
    while (Now() - start < limit) {
        Step();
        if (done()) return Now();
    }
    return -1;
}

void FightFixture::Run(double seconds) {
    double end = Now() + seconds;
    // The small slack absorbs rounding in the summed frame times, which could otherwise add a
    // frame at the end.
    while (Now() < end - 1e-9)
        Step();
}

void FightFixture::Press(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    auto* button = go->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button && button->interactable()) << path;
    button->Press();
}

// -1000 marks a missing monster or bar; it lies far outside real health, so a comparison of exact
// damage fails clearly.
int FightFixture::Health(const Mirafen::Monster* m) const {
    return m && m->statsBar ? m->statsBar->health() : -1000;
}

void FightFixture::Prepare(const Setup& setup) {
    // The save has to be written before LoadGame, since the team is built from it. A failed
    // assertion here leaves just this method, so tests check HasFatalFailure straight after
    // calling it.
    ADataManager::SetArray<int>("MONSTER_TEAM", {kPet});
    ADataManager::SetInt("MONSTER_LEVEL" + std::to_string(kPet), setup.petLevel);
    ADataManager::SetInt("COOKIES", setup.cookies);
    ADataManager::SetInt("BOOSTS", setup.boosts);
    ADataManager::SetInt("SHIELDS", setup.shields);
    ADataManager::SetFloat("ADOPT", 0);
    ADataManager::SetInt("LEVEL", 1);
    LoadGame();
    game()->SetState(Mirafen::Game::States::Playing);
    Step();
    Mirafen::Map* map = game()->map.get();
    ASSERT_NE(map, nullptr) << log().Dump();
    for (Mirafen::Duo* duo : map->gameObject().GetComponentsInChildren<Mirafen::Duo>())
        duo->gameObject().SetActive(false);
    // If several monsters match, the last one found is kept.
    for (Mirafen::Monster* m : map->gameObject().GetComponentsInChildren<Mirafen::Monster>())
        if (m->isWild && m->index == kWild) wild_ = m;
    ASSERT_NE(wild_, nullptr) << "the first map has a wild monster of species " << kWild;
    wild_->SetLevel(setup.wildLevel);
    Mirafen::Player* p = player();
    ASSERT_EQ(p->team().size(), 1u);
    pet_ = p->team()[0];
    Mirafen::PlayerStateManager* manager = p->stateManager.get();
    Mirafen::PlayerOutState* out = manager->outState.get();
    // Outdoors a few steps from the wild monster, the pet behind.
    engine::Vector3 at = wild_->transform().position() + engine::Vector3(0, 0, -6);
    p->transform().SetPosition(at);
    p->selectedMonster = pet_;
    manager->SwitchState(out);
    pet_->GoInStreetAfterFight(out->followPoint.get());
    ASSERT_EQ(pet_->state(), Mirafen::MonsterState::Walk) << "the pet stands on the walkable ground";
    Mirafen::FightingArea* a = area();
    engine::Vector3 centre = a->transform().position();
    a->monsterSpot->SetPosition(centre + engine::Vector3(0, 0, -5));
    a->enemySpot->SetPosition(centre + engine::Vector3(0, 0, 5));
    a->centerSpot->SetPosition(centre);
    for (Mirafen::Monster* m : {pet_, wild_}) {
        engine::NavMeshAgent* agent = m->agent();
        ASSERT_NE(agent, nullptr);
        agent->SetSpeed(4);
        // Zero gives full speed at once, which keeps walking times a plain distance divided by
        // speed.
        agent->SetAcceleration(0);
    }
    Mirafen::DayNightManager* days = game()->dayNightManager.get();
    days->_weather = Mirafen::Weather::NONE;
    days->OnWeatherChanged();
    // A boost left on either monster would change the damage the tables expect.
    ASSERT_FALSE(pet_->isBoosted());
    ASSERT_FALSE(wild_->isBoosted());
    Step();
    // Installed last, so draws made while loading and staging do not use up the test's script.
    random_ = &ScriptRandom();
}

// The random source goes back to the default before the world is replaced. pet_ and wild_ still
// point into the old world until Prepare sets them again.
void FightFixture::Reload() {
    engine::Random::SetSource(nullptr);
    random_ = nullptr;
    RecreateWorld();
    engine::Resources::ClearCache();
}

double FightFixture::StartFight() {
    wild_->LaunchClash();
    // Waits on the pet's state alone, and gives -1 if it is not fighting within 5 s.
    return Until([this] { return pet_->state() == Mirafen::MonsterState::Fight; }, 5);
}

}  // namespace game_test
