/*
 * Checks who owns a material's values. A renderer's material() and materials() give it copies of
 * its own on first use, while sharedMaterial() returns whatever it draws with and copies nothing.
 * Other tests cover named properties, the defaults a shader brings, and the render settings, which
 * start afresh with each world.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

class MaterialTest : public testing_support::WorldFixture {
protected:
    // Fills the slots through the shared setter, so no copy has been made when the renderer is
    // returned.
    MeshRenderer* MakeRenderer(const std::string& name, std::vector<std::shared_ptr<Material>> mats) {
        auto* r = engine::GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(mats));
        return r;
    }
};

TEST_F(MaterialTest, PerRendererCopiesLeaveTheSharedMaterialAlone) {
    auto shared = Material::Create();
    shared->name = "Body";
    shared->SetColor(Color::green());
    MeshRenderer* a = MakeRenderer("A", {shared});
    MeshRenderer* b = MakeRenderer("B", {shared});

    // This call makes the copy; the edits below go to it and must not reach the shared material or
    // renderer B.
    std::shared_ptr<Material> own = a->material();
    own->SetColor(Color::red());
    own->SetFloat("_Glossiness", 0.9f);

    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Body (Instance)");
    EXPECT_EQ(shared->color(), Color::green());
    // Still the default, though the copy was set to 0.9.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // The copy is made once and is what the renderer now draws with.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_TRUE(a->HasInstancedMaterial(0));
    EXPECT_FALSE(b->HasInstancedMaterial(0));

    // Putting a shared material back ends the renderer's own copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    // Asking again makes a new copy. The old one is still held by this test, so its address can't
    // be reused and the comparison is sound.
    EXPECT_NE(a->material(), own);
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotOnceInOrder) {
    auto skin = Material::Create();
    auto eyes = Material::Create("Unlit/Color");
    MeshRenderer* r = MakeRenderer("Monster", {skin, eyes});
    const auto& mats = r->materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], skin);
    EXPECT_NE(mats[1], eyes);
    EXPECT_EQ(mats[1]->shader(), "Unlit/Color");
    // Kept as owning pointers, to be compared with what later calls return.
    auto first = mats[0], second = mats[1];
    // A second call must hand out the same copies; new ones would lose the blue and fail the
    // identity checks below.
    for (auto& m : r->materials())
        m->SetColor(Color::blue());
    EXPECT_EQ(r->materials()[0], first);
    EXPECT_EQ(r->materials()[1], second);
    // Both shared originals keep their white.
    EXPECT_EQ(skin->color(), Color::white());
    EXPECT_EQ(eyes->color(), Color::white());
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsADefaultOwnOne) {
    auto* r = engine::GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    auto m = r->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader(), Material::kDefaultShader);
    // The default made on request is also put into the slot, so the renderer draws with it.
    EXPECT_EQ(r->sharedMaterial(), m);
}

TEST_F(MaterialTest, NamedPropertiesAndCopies) {
    auto pic = std::make_shared<engine::Sprite>();
    Material m("Skybox/Blend");
    // The properties come with the shader: nothing has been set yet, and "_Color" is not among
    // this one's.
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_TRUE(m.HasProperty("_Exposure"));
    EXPECT_TRUE(m.HasProperty("_CubemapTransition"));
    EXPECT_TRUE(m.HasProperty("_FogIntensity"));
    EXPECT_FALSE(m.HasProperty("_Color"));
    m.SetFloat("_Exposure", 1.3f);
    m.SetColor("_TintColor", Color(0.2f, 0.3f, 0.4f, 1));
    m.SetTexture("_MainTex", pic);
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {2, 2});
    // Taken after the material's own edits, so that only a change leaking in from the copy could
    // move it.
    uint64_t before = m.version();

    Material copy(m);
    copy.SetFloat("_Exposure", 0.1f);
    copy.SetMainTextureOffset({0, 0});
    EXPECT_FLOAT_EQ(m.GetFloat("_Exposure"), 1.3f);
    // The offset set under "_MainTex" is the one the main-texture getter returns.
    EXPECT_EQ(m.mainTextureOffset(), engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale(), engine::Vector2(2, 2));
    // The copy has its own values but refers to the same texture object.
    EXPECT_EQ(copy.mainTexture(), pic);
    EXPECT_EQ(copy.GetColor("_TintColor"), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(m.version(), before);

    // Leaves just the three failed reads below to be counted.
    log().Clear();
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.f);
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    EXPECT_EQ(log().Count("has no"), 3);
    // A failed read gives a neutral value and doesn't add the property.
    EXPECT_FALSE(m.HasProperty("_Missing"));
}

TEST_F(MaterialTest, ChangingShaderKeepsValuesAndAddsDefaults) {
    Material m("Unlit/Color");
    m.SetColor(Color::red());
    m.SetShader("Standard");
    // The red set before the switch wins over the new shader's default colour.
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_TRUE(m.HasFloat("_Metallic"));

    Material defaults("");
    defaults.SetFloat("_Wobble", 3);
    // Registers the material's values as the shader's defaults, so a new material of that name
    // starts with "_Wobble" at 3.
    Material::DefineShader("Test/Wobble", defaults);
    EXPECT_TRUE(Material::IsShaderDefined("Test/Wobble"));
    EXPECT_FLOAT_EQ(Material("Test/Wobble").GetFloat("_Wobble"), 3);
}

TEST_F(MaterialTest, RenderSettingsBelongToTheWorld) {
    auto& rs = engine::RenderSettings::Current();
    ASSERT_NE(rs.skybox(), nullptr);
    EXPECT_FLOAT_EQ(rs.skybox()->GetFloat("_Exposure"), 1.f);
    EXPECT_FALSE(rs.fog());

    // What the day cycle does: its own copy as the sky, then drives it.
    auto sky = Material::Copy(*rs.skybox());
    rs.SetSkybox(sky);
    // Changed after being handed over: the settings keep the pointer, so the change shows through
    // Current().
    sky->SetFloat("_CubemapTransition", 0.75f);
    rs.SetAmbientIntensity(0.6f);
    rs.SetAmbientLight(Color::blue());
    rs.SetFog(true);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Current().skybox()->GetFloat("_CubemapTransition"), 0.75f);

    RecreateWorld();
    // Fetched anew, because the earlier reference belongs to the world just replaced.
    auto& fresh = engine::RenderSettings::Current();
    EXPECT_NE(fresh.skybox(), sky);
    // The 0.75 went into the copy, so the default sky of a new world starts from 0 again.
    EXPECT_FLOAT_EQ(fresh.skybox()->GetFloat("_CubemapTransition"), 0.f);
    EXPECT_FLOAT_EQ(fresh.ambientIntensity(), 1.f);
    EXPECT_FALSE(fresh.fog());
}

}  // namespace
