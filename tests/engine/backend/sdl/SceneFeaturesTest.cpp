#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/backend/sdl/RenderScene.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

namespace sdl_test {
namespace {
using namespace engine;

int Sum(Rgb c) {
    return c.r + c.g + c.b;
}

class SceneFeatures : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        if (HasFatalFailure()) return;
        scene = LoadRenderScene();
        ASSERT_TRUE(scene.ok) << log().Dump();
        Step(10);
    }
    // A point of the ground near the horizon and one near the camera, away from props and widgets.
    Rgb FarGround(const Frame& f) const { return f.At(kWidth / 2, kHeight * 33 / 100); }
    Rgb NearGround(const Frame& f) const { return f.At(kWidth * 3 / 4, kHeight * 90 / 100); }
    RenderScene scene;
};

TEST_F(SceneFeatures, FogTakesTheFarGroundToTheFogColour) {
    Frame clear = Render();
    auto& settings = RenderSettings::Current();
    settings.SetFog(true);
    settings.SetFogMode(FogMode::Linear);
    settings.SetFogStartDistance(8);
    settings.SetFogEndDistance(40);
    settings.SetFogColor(Color(1, 0, 1));
    Frame fogged = Render();
    Rgb far = FarGround(fogged);
    EXPECT_GT(far.r, 230);
    EXPECT_LT(far.g, 30);
    EXPECT_GT(far.b, 230);
    // Nearer than the start, the ground keeps its colour.
    Rgb nearClear = NearGround(clear), nearFogged = NearGround(fogged);
    EXPECT_NEAR(nearFogged.g, nearClear.g, 3);
    EXPECT_NEAR(nearFogged.r, nearClear.r, 3);
}

TEST_F(SceneFeatures, LightsAndAmbientLightTheProps) {
    int lit = Sum(NearGround(Render()));
    World::Current().Find("Sun")->SetActive(false);
    int fillOnly = Sum(NearGround(Render()));
    World::Current().Find("Fill")->SetActive(false);
    int ambientOnly = Sum(NearGround(Render()));
    RenderSettings::Current().SetAmbientIntensity(0);
    int dark = Sum(NearGround(Render()));
    EXPECT_GT(lit, fillOnly + 60);
    EXPECT_GT(fillOnly, ambientOnly);
    EXPECT_GT(ambientOnly, dark + 20);
    EXPECT_LT(dark, 10);
}

// Point and spot lights reach as far as their range, a spot light only inside its cone; the rest of the
// ground keeps its colour to the last bit.
TEST_F(SceneFeatures, PointAndSpotLightsLightOnlyWhatTheyReach) {
    Frame before = Render();
    auto* go = GameObject::Create("Spot");
    go->transform().SetPosition({-2, 3, 6});
    go->transform().SetEulerAngles({90, 0, 0});
    Light* spot = go->AddComponent<Light>();
    spot->SetType(LightType::Spot);
    spot->SetSpotAngle(40);
    spot->SetRange(6);
    spot->SetIntensity(3);
    spot->SetColor(Color(1, 0, 0));
    Frame lit = Render();
    auto at = [&](Vector3 p) {
        Vector3 s = scene.camera->WorldToScreenPoint(p);
        return std::pair<int, int>(
            static_cast<int>(s.x * kWidth / static_cast<float>(Screen::width())),
            kHeight - 1 - static_cast<int>(s.y * kHeight / static_cast<float>(Screen::height())));
    };
    auto [ux, uy] = at({-2, 0, 6});
    EXPECT_GT(lit.At(ux, uy).r, before.At(ux, uy).r + 40) << "under the spot";
    auto [ox, oy] = at({-3, 0, 8});
    EXPECT_EQ(lit.DiffCount(before, ox - 3, oy - 3, ox + 3, oy + 3, 0), 0) << "outside the cone";

    spot->SetType(LightType::Point);
    Frame point = Render();
    EXPECT_GT(point.At(ox, oy).r, before.At(ox, oy).r + 10) << "within a point light's range";
    // The sphere's centre is beyond the range: its shading stays as it was.
    auto [cx, cy] = at(scene.sphere->transform().position());
    EXPECT_EQ(point.DiffCount(before, cx - 3, cy - 3, cx + 3, cy + 3, 0), 0);
}

TEST_F(SceneFeatures, CamerasDrawFromLowDepthToHighAndSkipCulledLayers) {
    // A second camera above the first, drawing only layer 5 on a red clear: it covers the view.
    auto* top = GameObject::Create("Overlay Camera");
    Camera* cam = top->AddComponent<Camera>();
    cam->SetDepth(1);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(1, 0, 0, 1));
    cam->SetCullingMask(1 << 5);
    cam->SetRect(Rect(0, 0, 0.5f, 1));
    top->transform().SetPosition(scene.camera->transform().position());
    top->transform().SetRotation(scene.camera->transform().rotation());
    Frame f = Render();
    Rgb left = f.At(kWidth / 4, kHeight * 40 / 100), right = f.At(kWidth * 3 / 4, kHeight * 40 / 100);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 0);
    EXPECT_NE(right.g, 0);
    // Moved to layer 5, the sphere shows in the upper camera's half.
    scene.sphere->SetLayer(5);
    scene.sphere->transform().SetPosition({-1.2f, 1.2f, 0});
    Frame g = Render();
    EXPECT_GT(g.DiffCount(f, 0, 0, kWidth / 2, kHeight), 500);
}

TEST_F(SceneFeatures, SpritesAndWorldSpaceCanvasesDrawInTheScene) {
    Frame before = Render();
    auto sprite = Resources::Load<Sprite>("Sprites/UI/WhiteSquare");
    ASSERT_TRUE(sprite);
    auto* go = GameObject::Create("Sign");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetColor(Color(1, 0, 0, 1));
    sr->SetPixelsPerUnit(static_cast<float>(sprite->width));
    go->transform().SetPosition({1.0f, 2.6f, -4});
    Frame withSprite = Render();
    Vector3 at = scene.camera->WorldToScreenPoint(go->transform().position());
    Rgb red = withSprite.At(static_cast<int>(at.x), kHeight - static_cast<int>(at.y));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);

    // A label floating in the world: a world-space canvas with a green panel.
    ui::Canvas* canvas = ui::CreateCanvas("Label");
    canvas->SetRenderMode(ui::Canvas::RenderMode::WorldSpace);
    canvas->transform().SetPosition({-1.0f, 2.6f, -4});
    canvas->transform().SetLocalScale(Vector3(0.01f));
    canvas->rectTransform().SetSizeDelta({100, 100});
    ui::Image* panel = ui::CreateImage("Panel", &canvas->transform(), Color(0, 1, 0, 1));
    panel->rectTransform().Stretch();
    Step(1);
    Frame withLabel = Render();
    Vector3 p = scene.camera->WorldToScreenPoint(canvas->transform().position());
    Rgb green = withLabel.At(static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 40);
    EXPECT_GT(withSprite.DiffCount(before, 0, 0, kWidth, kHeight), 50);
}

TEST_F(SceneFeatures, MaterialTexturesTakeTheirOffsetAndRendererCopiesStayApart) {
    // Left half red, right half blue.
    auto picture = std::make_shared<Sprite>();
    picture->width = 2;
    picture->height = 1;
    picture->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    auto* quad = MakeShape("Board", PrimitiveType::Quad, {0, 2.2f, -6}, Color::white(), Vector3(1.6f));
    auto* renderer = quad->GetComponent<MeshRenderer>();
    auto shared = Material::Create("Unlit/Texture");
    shared->SetMainTexture(picture);
    renderer->SetSharedMaterial(shared);
    // Sample the middles of the two halves (a quarter of the 1.6 wide quad from its centre).
    Vector3 c = scene.camera->WorldToScreenPoint(quad->transform().position());
    Vector3 q = scene.camera->WorldToScreenPoint(quad->transform().position() + Vector3(0.4f, 0, 0));
    const int cx = static_cast<int>(c.x), cy = kHeight - static_cast<int>(c.y);
    const int dx = static_cast<int>(q.x - c.x);
    Frame plain = Render();
    EXPECT_GT(plain.At(cx - dx, cy).r, 200);
    EXPECT_GT(plain.At(cx + dx, cy).b, 200);
    // Half a picture along: the halves swap. The renderer's own copy changes, the shared one does not.
    renderer->material()->SetMainTextureOffset({0.5f, 0});
    Frame shifted = Render();
    EXPECT_GT(shifted.At(cx - dx, cy).b, 200);
    EXPECT_GT(shifted.At(cx + dx, cy).r, 200);
    EXPECT_EQ(shared->mainTextureOffset(), Vector2(0));
}

TEST_F(SceneFeatures, TheListenerFollowsTheMainCameraAndTheWindowSizeIsTheScreen) {
    Render();
    auto* listener = AudioSystem::Of(world()).listener();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(&listener->gameObject(), &scene.camera->gameObject());
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
}

// A canvas of backdrops and texts draws in one batch (texts and solid colours share the atlas), is kept
// while nothing changes, and is built again when a text changes.
TEST_F(SceneFeatures, TextsAndSolidColoursBatchAndAKeptUiIsDrawnAgainAsItWas) {
    ui::Canvas* canvas = ui::CreateCanvas("Panels", 5);
    std::vector<ui::Text*> texts;
    for (int i = 0; i < 8; ++i) {
        ui::Image* back =
            ui::CreateImage("Back" + std::to_string(i), &canvas->transform(), Color(0, 0, 0, 0.6f));
        back->rectTransform().SetAnchoredPosition({0, -300.f + 80.f * static_cast<float>(i)});
        back->rectTransform().SetSizeDelta({280, 70});
        texts.push_back(ui::CreateText("Label", &back->transform(), "Panel " + std::to_string(i), 30));
    }
    Step(2);
    Frame first = Render();
    auto builds = backend().stats().uiBuilds;
    // The RenderTest canvas draws below: its two pictures (the gauge and the button) share the sprite
    // atlas's draw, and the button's label, over the button, one more; the backdrops that overlap texts go
    // with the text atlas's.
    EXPECT_LE(backend().stats().uiDrawCalls, 4);
    Step(3);
    Frame kept = Render();
    EXPECT_EQ(backend().stats().uiBuilds, builds);
    EXPECT_EQ(kept.DiffCount(first, 0, 0, kWidth, kHeight / 5, 0), 0) << "the title band, over the sky";

    texts[7]->SetText("Changed");
    Step();
    Frame changed = Render();
    EXPECT_GT(backend().stats().uiBuilds, builds);
    EXPECT_GT(changed.DiffCount(kept, 0, 0, kWidth, kHeight), 20);
}

// Under a render scale the 3D is drawn smaller and scaled up: the same picture, a little softer, with the
// UI (the greeting) as sharp as at full scale.
TEST_F(SceneFeatures, ARenderScaleKeepsThePictureAndTheUiSharp) {
    Frame full = Render();
    RenderSettings::Current().SetRenderScale(0.75f);
    Frame scaled = Render();
    RenderSettings::Current().SetRenderScale(1.f);
    EXPECT_LT(scaled.DiffCount(full, 0, 0, kWidth, kHeight, 24), kWidth * kHeight / 20);
    EXPECT_GT(scaled.DiffCount(full, 0, 0, kWidth, kHeight, 0), 0);
    // The title band is the top 360 of 2688 reference units: its texts are drawn at the screen's size.
    const int band = 360 * kHeight / 2688;
    EXPECT_LT(scaled.DiffCount(full, 0, 0, kWidth, band, 8), kWidth * band / 100);
    Rgb sky = scaled.At(kWidth / 2, kHeight * 22 / 100);
    EXPECT_GT(sky.b, 150);
}

// Mesh particles are copies of one mesh, drawn in one instanced call per system.
TEST_F(SceneFeatures, MeshParticlesDrawAsOneInstancedCall) {
    Frame before = Render();
    int callsBefore = backend().stats().drawCalls;
    auto* go = GameObject::Create("Debris");
    go->transform().SetPosition({0, 2.5f, -4});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().startLifetime = {3, 3};
    ps->main().startSpeed = {0.5f, 1};
    ps->main().startSize = {0.3f, 0.3f};
    ps->main().startColor = Color(1, 0, 0, 1);
    ps->emission().rateOverTime = 30;
    auto* r = go->AddComponent<ParticleSystemRenderer>();
    r->SetRenderMode(ParticleSystemRenderMode::Mesh);
    r->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
    Step(60);
    ASSERT_GT(ps->particleCount(), 20);
    Frame with = Render();
    EXPECT_EQ(backend().stats().drawCalls, callsBefore + 1);
    EXPECT_GT(with.DiffCount(before, 0, 0, kWidth, kHeight), 200);
}

}  // namespace
}  // namespace sdl_test

namespace sdl_test {
namespace {
using namespace engine;

// A wide ground under a strong point light: the light is drawn only on the part of the ground it can reach,
// and the lit patch fades out with no edge where that part ends.
TEST_F(SdlFixture, APointLightOnAWideGroundLightsItsPatchWithNoSeam) {
    auto* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
    cam->transform().SetPosition({0, 3, -10});
    cam->transform().LookAt({0, 0, 0});
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    MakeShape("Ground", PrimitiveType::Plane, {0, 0, 0}, Color(0.2f, 0.5f, 0.2f), {60, 1, 60});
    Step(1);
    Frame unlit = Render();
    const int callsUnlit = backend().stats().drawCalls;

    auto* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({0, 0.8f, 0});
    Light* light = lamp->AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetRange(4);
    light->SetIntensity(6);
    light->SetColor(Color(1, 0, 0));
    Step(1);
    Frame lit = Render();
    EXPECT_GT(backend().stats().drawCalls, callsUnlit + 1) << "the ground is drawn in parts";

    // What the lamp adds, pixel by pixel: a smooth bump, strongest under it, nothing far from it.
    auto added = [&](int x, int y) { return lit.At(x, y).r - unlit.At(x, y).r; };
    Vector3 under = cam->GetComponent<Camera>()->WorldToScreenPoint({0, 0, 0});
    const int ux = static_cast<int>(under.x * kWidth / static_cast<float>(Screen::width()));
    const int uy = kHeight - 1 - static_cast<int>(under.y * kHeight / static_cast<float>(Screen::height()));
    EXPECT_GT(added(ux, uy), 100);
    EXPECT_EQ(lit.DiffCount(unlit, 0, kHeight - 20, kWidth, kHeight, 0), 0) << "beyond the lamp's range";
    int worstStep = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 1; x < kWidth; ++x)
            worstStep = std::max(worstStep, std::abs(added(x, y) - added(x - 1, y)));
    for (int x = 0; x < kWidth; ++x)
        for (int y = 1; y < kHeight; ++y)
            worstStep = std::max(worstStep, std::abs(added(x, y) - added(x, y - 1)));
    EXPECT_LE(worstStep, 12);
}

}  // namespace
}  // namespace sdl_test
