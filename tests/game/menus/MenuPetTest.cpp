#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "tests/game/gameplay/player/HomeFixture.h"

namespace game_test {
namespace {

using Mirafen::Loomkit::ADataManager;

class MenuPetTest : public HomeFixture {
protected:
    void Fresh() {
        RecreateWorld();
        engine::Resources::ClearCache();
        ADataManager::DeleteAll(true);
    }
    static void SeedKnockedOut(int species, float regenTime) {
        ADataManager::SetBool(std::to_string(species) + Monster::DEAD, true);
        ADataManager::SetFloat(Mirafen::DataManager::MONSTER_HEAL + std::to_string(species), regenTime);
    }
    bool Active(const engine::Component* c) const { return c->gameObject().activeSelf(); }
    const engine::Sprite* HideFace() const {
        return pet()
            ->bHide->transform()
            .Find("Icon")
            ->gameObject()
            .GetComponent<engine::ui::Image>()
            ->sprite()
            .get();
    }
};

// What each button allows, by the pet's state: a knocked-out pet can only be revived; the evolve button and
// its banner by level and evolution.
TEST_F(MenuPetTest, ButtonsFollowThePetsState) {
    struct Case {
        const char* name;
        int species;
        int level;
        bool dead;
        bool evolveShown;
        bool banner;
    };
    for (const Case& c :
         {Case{"knocked out, level 9", 0, 9, true, true, true},
          Case{"living, level 9", 0, 9, false, true, true},
          Case{"living, level 10", 0, 10, false, true, false}, Case{"evolved", 1, 3, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.dead) SeedKnockedOut(c.species, 100);
        PlayAtHome({c.species}, {{c.species, c.level}});
        AimAt(member(0));
        EXPECT_EQ(pet()->bGoOut->interactable(), !c.dead);
        EXPECT_EQ(pet()->bTraining->interactable(), !c.dead);
        EXPECT_EQ(pet()->bEvolve->interactable(), !c.dead);
        EXPECT_EQ(Active(pet()->bHealing.get()), c.dead);
        EXPECT_EQ(Active(pet()->bEvolve.get()), c.evolveShown);
        EXPECT_EQ(pet()->instantEvolveBanner->activeSelf(), c.banner);
        // SetButtons alone hides a knocked-out pet's evolve button; the panel's activation shows it again.
        pet()->SetButtons(member(0));
        EXPECT_EQ(Active(pet()->bEvolve.get()), !c.dead && c.evolveShown);
    }
}

// The refill gauge of a knocked-out pet fills over 300 s; the ad hint shows only while it is not full and the
// team has more than one pet.
TEST_F(MenuPetTest, HealGaugeFillsOverFiveMinutes) {
    struct Case {
        float regenTime;
        std::vector<int> team;
        float fill;
        bool hint;
    };
    for (const Case& c :
         {Case{150, {0, 2}, 0.5f, true}, Case{150, {0}, 0.5f, false}, Case{0, {0, 2}, 1, false},
          Case{-10, {0, 2}, 1, false}, Case{300, {0, 2}, 0, true}}) {
        SCOPED_TRACE("regen " + std::to_string(c.regenTime) + ", team of " + std::to_string(c.team.size()));
        Fresh();
        SeedKnockedOut(0, c.regenTime);
        PlayAtHome(c.team);
        // The refill counts down during the set-up: compare with what is left now.
        AimAt(member(0));
        Step();
        float expected = std::clamp((300 - member(0)->regenTime()) / 300, 0.f, 1.f);
        EXPECT_NEAR(pet()->iHeal->fillAmount(), expected, 1e-5);
        EXPECT_NEAR(pet()->iHeal->fillAmount(), c.fill, 0.01);
        EXPECT_EQ(pet()->healReward->activeSelf(), c.hint);
    }
    // A living pet leaves the gauge as it was.
    Fresh();
    PlayAtHome({0});
    pet()->iHeal->SetFillAmount(0.25f);
    AimAt(member(0));
    Step();
    EXPECT_FLOAT_EQ(pet()->iHeal->fillAmount(), 0.25f);
}

// The first training press opens the gauge only; a press while one is judged is ignored; closing the panel
// during a pending press and opening it again leaves training possible.
TEST_F(MenuPetTest, TrainingPressesDriveTheGauge) {
    PlayAtHome({0, 2});
    Monster* m = member(0);
    AimAt(m);
    ASSERT_FALSE(pet()->IsTraining());
    pet()->bTraining->onClick.Invoke();
    EXPECT_TRUE(pet()->IsTraining());
    EXPECT_FALSE(gauge()->IsBusy());
    EXPECT_EQ(m->GetEnergy(), 100);
    auto press = [&] {
        pet()->bTraining->onClick.Invoke();
        gauge()->arrow->SetLocalPosition({0, Mirafen::Training::ARROW_Y, 0});
    };
    press();
    StepSeconds(0.2);
    press();  // ignored: the first is still being judged
    StepSeconds(0.5);
    EXPECT_EQ(m->GetEnergy(), 96);

    press();
    StepSeconds(0.2);
    AimAt(member(1));  // the panel turns to another pet, then closes
    AimAway();
    EXPECT_FALSE(pet()->IsTraining());
    StepSeconds(1.0);
    EXPECT_EQ(m->GetEnergy(), 96) << "a dropped press still trained";
    AimAt(m);
    EXPECT_FALSE(pet()->IsTraining()) << "the panel opens with the gauge hidden";
    pet()->bTraining->onClick.Invoke();
    press();
    StepSeconds(0.6);
    EXPECT_EQ(m->GetEnergy(), 92) << "the gauge stayed busy";
}

// The candy and go-out buttons rest 1.5 s of game time after a press, and not while the game is paused;
// hiding the panel frees the candy button at once.
TEST_F(MenuPetTest, ButtonsCoolDownOnGameTime) {
    ADataManager::SetInt("CANDIES", 5);
    PlayAtHome({0});
    AimAt(member(0));
    pet()->bCandy->onClick.Invoke();
    EXPECT_FALSE(pet()->bCandy->interactable());
    engine::Time::SetTimeScale(0);
    StepSeconds(3);
    EXPECT_FALSE(pet()->bCandy->interactable()) << "recovered while paused";
    engine::Time::SetTimeScale(1);
    StepSeconds(1.4);
    EXPECT_FALSE(pet()->bCandy->interactable());
    StepSeconds(0.2);
    EXPECT_TRUE(pet()->bCandy->interactable());

    pet()->bCandy->onClick.Invoke();
    EXPECT_FALSE(pet()->bCandy->interactable());
    pet()->Hide();
    EXPECT_TRUE(pet()->bCandy->interactable());
}

// The candy count follows the player's stock; the hide button shrinks the pet and swaps its face.
TEST_F(MenuPetTest, CandyCountAndHideButton) {
    PlayAtHome({0});
    Monster* m = member(0);
    AimAt(m);
    player()->SetCandies(7);
    EXPECT_EQ(pet()->tCandies->text(), "7");
    ASSERT_FALSE(m->IsHidden());
    EXPECT_EQ(HideFace(), pet()->iHide.get());
    pet()->bHide->onClick.Invoke();
    EXPECT_TRUE(m->IsHidden());
    EXPECT_EQ(HideFace(), pet()->iUnhide.get());
    // Shrunk, it can still be aimed at, so that it can be brought back.
    StepSeconds(0.5);
    EXPECT_GT(m->transform().localScale().x, 0.1f);
    AimAt(m);
    EXPECT_TRUE(pet()->isShown());
    pet()->bHide->onClick.Invoke();
    EXPECT_FALSE(m->IsHidden());
    EXPECT_EQ(HideFace(), pet()->iHide.get());
}

}  // namespace
}  // namespace game_test
