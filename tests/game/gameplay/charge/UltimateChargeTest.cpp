#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/charge/UltimateCharge.h"
#include "game/menus/MenuUltimate.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::MenuUltimate;

// One charge thrown straight up from the middle of the bottom edge.
class Charge : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
        screen()->Display();
        Step();
        engine::ScriptedRandom& random = ScriptRandom();
        random.Push(0).Push(0.f);
        charge = screen()->GenerateCharges();
        engine::Random::SetSource(nullptr);
        ASSERT_NE(charge, nullptr);
    }
    MenuUltimate* screen() const { return game()->menuUltimate.get(); }

    engine::GameObject* charge = nullptr;
};

// A press on the moving charge is the tap: one more charge, a burst where it was, the charge gone.
TEST_F(Charge, APressOnAFlyingChargeCountsItAndBurstsIt) {
    engine::Ref<engine::GameObject> ref(charge);
    Step(20, 0.02);
    const engine::ui::Rect r = engine::ui::RectTransform::Of(*charge)->worldRect();
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const engine::Vector3 where = charge->transform().position();
    engine::Input& input = engine::Input::Of(engine::World::Current());
    input.InjectDown(3, centre);
    Step();
    input.InjectUp(3, centre);
    Step();
    EXPECT_FLOAT_EQ(screen()->GetCharge(), 0.05f);
    EXPECT_FALSE(ref);
    ASSERT_EQ(screen()->trash->childCount(), 1u);
    engine::Transform* burst = screen()->trash->children()[0];
    EXPECT_EQ(burst->gameObject().name(), "ChargeEffect");
    // Where the charge was when pressed, give or take the frame it moved on.
    EXPECT_LT(engine::Vec3::Distance(burst->position(), where), 80.f);
}

// Without its burst the tap still counts and the charge still goes, with one log line.
TEST_F(Charge, AMissingBurstIsLoggedAndTheTapCounts) {
    auto& fx = Mirafen::Loomkit::MFBehaviour::RESOURCESMANAGER->FX;
    fx.erase(std::remove_if(fx.begin(), fx.end(), [](const auto& e) { return e.name == "ChargeEffect"; }),
             fx.end());
    engine::Ref<engine::GameObject> ref(charge);
    charge->GetComponent<Mirafen::UltimateCharge>()->Touch();
    Step();
    EXPECT_EQ(log().Count("no FX named \"ChargeEffect\""), 1);
    EXPECT_FLOAT_EQ(screen()->GetCharge(), 0.05f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(screen()->trash->childCount(), 0u);
}

}  // namespace
}  // namespace game_test
