#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Methods.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Hands.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/SkinManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "tests/game/gameplay/player/HomeFixture.h"

namespace game_test {
namespace {

using Mirafen::AnimationEvent;

class HandsTest : public HomeFixture {
protected:
    AnimationEvent* events() const { return player()->animator->gameObject().GetComponent<AnimationEvent>(); }
    Mirafen::Loomkit::SoundManager* sound() const {
        return Mirafen::Loomkit::MFManager::instance->soundManager();
    }
    // A slab of ground under the hands on that layer with that tag.
    engine::GameObject* Ground(int layer, const std::string& tag) {
        engine::GameObject* g = engine::World::Current().NewObject("Ground");
        g->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 4});
        g->transform().SetPosition(events()->transform().position() - engine::Vector3(0, 0.6f, 0));
        g->SetLayer(layer);
        g->SetTag(tag);
        Step();
        return g;
    }
    // One footstep; the number and pitch it draws, found by replaying the cosmetic stream from the same seed.
    struct Footfall {
        int n;
        float pitch;
        size_t newSounds;
    };
    Footfall Footstep(uint64_t seed) {
        engine::tween::SetShakeSeed(seed);
        int n = Mirafen::CosmeticInt(1, 5);
        float pitch = Mirafen::RandomPitch();
        engine::tween::SetShakeSeed(seed);
        size_t before = sound()->poolSize();
        events()->FootstepSound();
        return {n, pitch, sound()->poolSize() - before};
    }
};

// The hands' clip events reach the state that owns them: the candy's to the home state, the cookie's to the
// fight state, whatever state is current.
TEST_F(HandsTest, ClipEventsReachTheirStates) {
    PlayAtHome({0});
    AimAt(member(0));
    engine::GameObject& hands = player()->animator->gameObject();
    EXPECT_EQ(engine::anim::SendMethod(hands, "CreateCandy"), 1);
    ASSERT_NE(home()->candy(), nullptr);
    EXPECT_EQ(home()->candy()->parent(), home()->candySpot.get());
    EXPECT_EQ(engine::anim::SendMethod(hands, "DropCandy"), 1);
    EXPECT_EQ(home()->candy()->parent(), game()->trash.get());

    Mirafen::PlayerFightState* fight = player()->stateManager->fightState.get();
    ASSERT_NE(fight->cookieSpot.get(), nullptr) << "the scene gives the cookie a place in the hand";
    EXPECT_EQ(engine::anim::SendMethod(hands, "CreateCookie"), 1);
    ASSERT_NE(fight->_cookie.get(), nullptr);
    EXPECT_EQ(fight->_cookie->parent(), fight->cookieSpot.get());
    EXPECT_EQ(engine::anim::SendMethod(hands, "DropCookie"), 1);
    EXPECT_EQ(engine::anim::SendMethod(hands, "FootstepSound"), 1);
}

// The hands' clips, as data: each throw raises its create event before its drop event within the clip, and
// the walk raises footsteps.
TEST_F(HandsTest, ClipsCarryTheirEvents) {
    PlayAtHome({0});
    struct Case {
        const char* clip;
        std::vector<std::string> functions;
    };
    const engine::AnimatorController* c = player()->animator->controller();
    ASSERT_NE(c, nullptr);
    for (const Case& k :
         {Case{"ThrowCandy", {"CreateCandy", "DropCandy"}},
          Case{"ThrowCookie", {"CreateCookie", "DropCookie"}}, Case{"Walk", {"FootstepSound"}}}) {
        SCOPED_TRACE(k.clip);
        const engine::AnimationClip* clip = nullptr;
        for (const auto& s : c->states)
            if (s.clip && s.clip->name == k.clip) clip = s.clip.get();
        ASSERT_NE(clip, nullptr);
        std::vector<std::string> seen;
        for (const auto& e : clip->events) {
            EXPECT_GT(e.time, 0.f);
            EXPECT_LT(e.time, clip->duration);
            if (seen.empty() || seen.back() != e.function) seen.push_back(e.function);
        }
        EXPECT_EQ(seen, k.functions);
    }
    // The triggers lead into the throws.
    player()->animator->SetTrigger("ThrowCookie");
    Step(2);
    EXPECT_EQ(player()->animator->currentStateName(), "ThrowCookie");
    StepSeconds(1.2);
    EXPECT_EQ(player()->animator->currentStateName(), "Rest");
}

// A footstep sounds by the tag of the ground underfoot, on ground layers 9 and 11 only, quietly, with the
// drawn number (1 to 4) and pitch.
TEST_F(HandsTest, FootstepsSoundByTheGround) {
    PlayAtHome({0});
    struct Case {
        int layer;
        const char* tag;
        const char* sound;  // empty: silent
    };
    uint64_t seed = 11;
    for (const Case& c :
         {Case{9, "Concrete", "Footstep_Concrete"}, Case{9, "Wood", "Footstep_Wood"},
          Case{11, "Grass", "Footstep_Grass"}, Case{9, "Sand", "Footstep_Sand"},
          Case{11, "Snow", "Footstep_Snow"}, Case{9, "Stone", "Footstep_Stone"}, Case{9, "Metal", ""},
          Case{9, "Untagged", ""}, Case{0, "Grass", ""}, Case{10, "Grass", ""}}) {
        SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
        engine::GameObject* g = Ground(c.layer, c.tag);
        Footfall step = Footstep(++seed);
        ASSERT_GE(step.n, 1);
        ASSERT_LE(step.n, 4);
        if (!*c.sound) {
            EXPECT_EQ(step.newSounds, 0u);
        } else {
            EXPECT_EQ(step.newSounds, 1u);
            engine::AudioSource* s = sound()->GetEffectAudioSource(c.sound + std::to_string(step.n));
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->isPlaying());
            EXPECT_FLOAT_EQ(s->pitch(), step.pitch);
            EXPECT_NEAR(s->volume(), 0.1f * sound()->GetEffectsVolume(), 1e-6);
        }
        engine::Destroy(g);
        Step();
    }
}

// A collected skin puts its second material first and its first last around the hands' own middle one, the
// same on both hands; an unknown skin changes nothing.
TEST_F(HandsTest, SkinSwapsAroundTheMiddleMaterial) {
    PlayAtHome({0});
    Mirafen::SkinManager* skins = player()->skinManager.get();
    ASSERT_EQ(skins->hand.size(), 2u);
    auto middle = skins->hand[0]->sharedMaterials().at(1);
    // The shop's skin, then one with two distinct materials to tell their places apart.
    ASSERT_GE(skins->skins.size(), 2u);
    skins->skins.push_back({{std::make_shared<engine::Material>(), std::make_shared<engine::Material>()}});
    const auto& skin = skins->skins.back().mat;
    skins->ChangeSkin(1);
    EXPECT_EQ(skins->hand[1]->sharedMaterials().at(0), skins->skins[1].mat[1]);
    skins->ChangeSkin(static_cast<int>(skins->skins.size()) - 1);
    for (auto& h : skins->hand) {
        const auto& m = h->sharedMaterials();
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(m[0], skin[1]);
        EXPECT_EQ(m[1], middle);
        EXPECT_EQ(m[2], skin[0]);
    }
    auto before = skins->hand[1]->sharedMaterials();
    skins->ChangeSkin(99);
    EXPECT_TRUE(log().Contains("[SkinManager] skin 99 does not exist"));
    EXPECT_EQ(skins->hand[1]->sharedMaterials(), before);
}

}  // namespace
}  // namespace game_test
