#pragma once

#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "game/gameplay/monsters/Monster.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace Mirafen {
class FightingArea;
class MenuFight;
class MenuFightEnd;
class Player;
class PlayerFightState;
}  // namespace Mirafen

namespace game_test {

// The game scene outdoors: the player's pet P (species 4, FIRE) follows the player in the street and a wild
// monster E (species 0, WOOD) stands near the map's fighting area. The area's stands are 10 apart, both
// agents walk at 4 units a second with instant acceleration, the day is clear and the map's pairs are put
// away, so the only gameplay draws are the fight's own, scripted by the test.
class FightFixture : public GameSceneFixture {
protected:
    static constexpr int kPet = 4;
    static constexpr int kWild = 0;
    static constexpr double kTolerance = 2.0 / 60.0;

    struct Setup {
        int petLevel = 10;
        int wildLevel = 8;
        int cookies = 1;
        int boosts = 0;
        int shields = 0;
    };

    void SetUp() override;
    // Loads the game and stages the street as described above.
    void Prepare(const Setup& setup);

    Mirafen::Player* player() const;
    Mirafen::PlayerFightState* fightState() const;
    Mirafen::FightingArea* area() const;
    Mirafen::MenuFight* menuFight() const;
    Mirafen::MenuFightEnd* menuFightEnd() const;
    engine::ScriptedRandom& random() { return *random_; }

    // Game seconds since the world started.
    static double Now();
    // Steps frames until `done` holds (checked after each frame); the game time of that frame, or -1 once
    // `limit` game seconds have passed.
    double Until(const std::function<bool()>& done, double limit = 40);
    // Steps whole frames for `seconds` of game time.
    void Run(double seconds);
    void Press(const std::string& path);
    int Health(const Mirafen::Monster* m) const;
    // The encounter prompt's Fight on E, then frames until both monsters clash; returns that time (T0).
    double StartFight();
    // A fresh world for the next case of a table: the seeded generator again, the resources reloaded.
    void Reload();

    Mirafen::Monster* pet_ = nullptr;
    Mirafen::Monster* wild_ = nullptr;
    engine::ScriptedRandom* random_ = nullptr;
};

}  // namespace game_test
