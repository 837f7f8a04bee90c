/*
 * Exercises in-game ad placeholders against the simulated ad SDK. Billboards and a UI unit are
 * built by hand in the fixture's world, a manager object starts the SDK session, and frames are
 * stepped until unit reports arrive. Tests that expect ads create the manager and step once before
 * adding placeholders. The fixture's renderer fields describe the billboard built last, so a test
 * with two of them has to save the earlier pointer.
 */
#include <memory>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/InGameAds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "loomkit/services/AdvertyManager.h"
#include "loomkit/services/ReplaceTextureIfNoAds.h"
#include "loomkit/services/ReplaceUIUnit.h"
#include "tests/support/WorldFixture.h"

namespace {

using Mirafen::Loomkit::AdvertyManager;
using Mirafen::Loomkit::ReplaceTextureIfNoAds;
using Mirafen::Loomkit::ReplaceUIUnit;

class InGameAdUnits : public testing_support::WorldFixture {
protected:
    engine::sdk::InGameAds& sdk() { return engine::sdk::InGameAds::Get(); }

    AdvertyManager* AddManager(const char* key) {
        auto* m = engine::GameObject::Create("Adverty")->AddComponent<AdvertyManager>();
        m->KEY_AND = key;
        return m;
    }
    // A billboard: its own renderer plus a frame with one renderer of its own.
    ReplaceTextureIfNoAds* AddBillboard(const char* name, bool startHidden, bool hideIfNoAd) {
        frame = engine::GameObject::Create(std::string(name) + "Frame");
        frameRenderer = frame->AddComponent<engine::MeshRenderer>();
        frameRenderer->SetSharedMaterials({engine::Material::Create("Standard")});
        // The surface is a child of the frame, while the unit also gets the frame as gParent; the
        // tests read the result on both renderers.
        engine::GameObject* surface = engine::GameObject::Create(name, &frame->transform());
        surfaceRenderer = surface->AddComponent<engine::MeshRenderer>();
        surfaceRenderer->SetSharedMaterials({engine::Material::Create("Standard")});
        auto* unit = surface->AddComponent<ReplaceTextureIfNoAds>();
        unit->startHidden = startHidden;
        unit->hideIfNoAd = hideIfNoAd;
        unit->newTexure = fallback;
        unit->gParent = frame;
        return unit;
    }

    // Compared by pointer with a material's main texture, so a match means this very sprite was
    // put there.
    std::shared_ptr<engine::Sprite> fallback = std::make_shared<engine::Sprite>();
    engine::GameObject* frame = nullptr;
    engine::MeshRenderer* frameRenderer = nullptr;
    engine::MeshRenderer* surfaceRenderer = nullptr;
};

TEST_F(InGameAdUnits, SecondManagerRemovesItselfAndTheFirstStays) {
    AdvertyManager* first = AddManager("key");
    // A Ref tests false once its component is destroyed, where a raw pointer would dangle.
    engine::Ref<AdvertyManager> second(AddManager("key"));
    Step();
    EXPECT_EQ(AdvertyManager::Instance(), first);
    EXPECT_FALSE(second) << "the second manager is gone";
    EXPECT_TRUE(first->CanDisplayAds());
    EXPECT_TRUE(sdk().initCalled());
    EXPECT_EQ(sdk().userData().consentString, "Consent strings from IAB Transparency and Consent Framework");
    EXPECT_FALSE(sdk().restrictUserData());
}

TEST_F(InGameAdUnits, FailedSessionClearsTheFlag) {
    AdvertyManager* manager = AddManager("");
    Step(10);
    EXPECT_FALSE(manager->sessionActivated) << "an empty key makes the session fail";
}

TEST_F(InGameAdUnits, WithoutAManagerTheSurfaceAndItsFrameGoAway) {
    AddBillboard("Poster", false, true);
    Step(2);
    EXPECT_FALSE(frame->activeSelf());
}

TEST_F(InGameAdUnits, HiddenBillboardShowsAtTheFirstUnitReport) {
    AddManager("key");
    Step();
    AddBillboard("Poster", true, true);
    // After this one frame both renderers are off, yet the fallback picture is already in place.
    // The unit report comes in one of the next ten frames.
    Step();
    EXPECT_FALSE(surfaceRenderer->enabled());
    EXPECT_FALSE(frameRenderer->enabled());
    EXPECT_EQ(surfaceRenderer->material()->mainTexture(), fallback);
    Step(10);
    EXPECT_TRUE(surfaceRenderer->enabled());
    EXPECT_TRUE(frameRenderer->enabled());
}

// A failing unit hides the hiding billboards and gives the others their fallback picture, whatever unit
// reported it.
TEST_F(InGameAdUnits, AFailingUnitReachesEveryPlaceholder) {
    AddManager("key");
    Step();
    ReplaceTextureIfNoAds* keeps = AddBillboard("Keeps", false, false);
    // The next AddBillboard call overwrites surfaceRenderer, so this billboard's renderer is saved
    // first.
    engine::MeshRenderer* keepsRenderer = surfaceRenderer;
    AddBillboard("Hides", false, true);
    auto* ui = engine::GameObject::Create("UiAd");
    auto* raw = ui->AddComponent<engine::ui::RawImage>();
    ui->AddComponent<ReplaceUIUnit>();
    Step(12);
    // Both must be on here, or the checks for "off" after the failure would prove nothing.
    ASSERT_TRUE(surfaceRenderer->enabled());
    ASSERT_TRUE(raw->enabled());
    // Clearing the picture first means that finding the fallback later shows the failure put it
    // back, not that it was left from the start.
    keepsRenderer->material()->SetMainTexture(nullptr);
    // Names one billboard, but the other billboard and the UI unit are expected to react as well.
    sdk().SimulateUnitFailure("Hides");
    Step(3);
    EXPECT_FALSE(surfaceRenderer->enabled());
    EXPECT_FALSE(frameRenderer->enabled());
    EXPECT_FALSE(raw->enabled()) << "a UI placeholder without a frame switches its raw image alone";
    EXPECT_TRUE(keepsRenderer->enabled());
    EXPECT_EQ(keepsRenderer->material()->mainTexture(), fallback);
    (void)keeps;
}

}  // namespace
