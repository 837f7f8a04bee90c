#include "tests/engine/backend/sdl/RenderScene.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace sdl_test {
using namespace engine;

namespace {
// Carries the trail round a circle.
class Orbit : public Component {
public:
    Vector3 centre{0, 1.2f, 0};
    float radius = 2.2f;
    float speed = 1.6f;
    void Update() override {
        float a = Time::time() * speed;
        transform().SetPosition(centre + Vector3(std::cos(a) * radius, 0.35f * std::sin(a * 2), std::sin(a) * radius));
    }
};
ENGINE_REGISTER_COMPONENT(Orbit, 0);

}  // namespace

void UseProjectContent() {
    const char* src = std::getenv("MIRAFEN_SOURCE_DIR");
    const char* bin = std::getenv("MIRAFEN_BINARY_DIR");
    std::filesystem::path s = src ? src : ".", b = bin ? bin : ".";
    Resources::SetRoots({s / "content" / "Resources", b / "generated" / "Resources"});
}

GameObject* MakeShape(const char* name, PrimitiveType type, Vector3 position, Color color, Vector3 scale) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
    auto m = Material::Create();
    m->SetColor(color);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

RenderScene BuildRenderScene() {
    RenderScene s;
    auto& settings = RenderSettings::Current();
    settings.SetAmbientLight(Color(0.42f, 0.46f, 0.52f));
    settings.SetFog(true);
    settings.SetFogMode(FogMode::Linear);
    settings.SetFogStartDistance(18);
    settings.SetFogEndDistance(60);
    settings.SetFogColor(Color(0.8f, 0.88f, 0.95f));

    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    s.camera = cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 3.6f, -10});
    cam->transform().LookAt({0, 1.3f, 0});

    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->SetIntensity(1.1f);
    sun->transform().SetEulerAngles({50, -30, 0});

    MakeShape("Ground", PrimitiveType::Plane, {0, 0, 0}, Color(0.36f, 0.62f, 0.29f), {10, 1, 10});
    MakeShape("Crate", PrimitiveType::Cube, {-2.8f, 0.5f, 1.2f}, Color(0.88f, 0.42f, 0.28f));
    MakeShape("Pillar", PrimitiveType::Cylinder, {3, 1, 2.5f}, Color(0.96f, 0.84f, 0.32f));
    MakeShape("Post", PrimitiveType::Capsule, {-4, 1, 4}, Color(0.7f, 0.45f, 0.9f), {0.6f, 1, 0.6f});
    MakeShape("Cone", PrimitiveType::Cone, {1.8f, 0.5f, -2.5f}, Color(1, 0.6f, 0.2f));
    s.sphere = MakeShape("Sphere", PrimitiveType::Sphere, {0, 1.2f, 0}, Color(0.25f, 0.5f, 0.95f), Vector3(2.2f));
    s.sphere->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_Glossiness", 0.7f);
    s.outline = s.sphere->AddComponent<Outline>();
    s.outline->SetColor(Color(1, 0.86f, 0.1f, 1));
    s.outline->SetWidth(6);

    auto* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition({-1.6f, 2.2f, -1.5f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(7);
    ps->main().startLifetime = MinMaxFloat(1.2f, 2.f);
    ps->main().startSpeed = MinMaxFloat(0.6f, 1.4f);
    ps->main().startSize = MinMaxFloat(0.25f, 0.45f);
    ps->main().startColor = Color(1, 0.55f, 0.15f, 1);
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission().rateOverTime = 40;
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().end = Color(1, 1, 1, 0);
    sparks->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(Material::Create("Particles/Additive"));

    s.trail = GameObject::Create("Comet");
    s.trail->AddComponent<Orbit>();
    auto* tr = s.trail->AddComponent<TrailRenderer>();
    tr->SetTime(0.8f);
    tr->SetStartWidth(0.35f);
    tr->SetEndWidth(0.02f);
    tr->SetStartColor(Color(1, 1, 1, 1));
    tr->SetEndColor(Color(0.4f, 0.8f, 1, 0));
    tr->SetSharedMaterial(Material::Create("Particles/Alpha Blended"));
    MakeShape("Comet Head", PrimitiveType::Sphere, {0, 0, 0}, Color(1, 1, 1), Vector3(0.3f))
        ->transform()
        .SetParent(&s.trail->transform(), false);

    // The canvas at the 1248x2688 reference: a title band with the two greetings, a filled gauge and a button.
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* root = &canvas->transform();
    ui::Image* band = ui::CreateImage("Title", root, Color(0.05f, 0.08f, 0.2f, 0.55f));
    ui::RectTransform& br = band->rectTransform();
    br.SetAnchorMin({0, 1});
    br.SetAnchorMax({1, 1});
    br.SetPivot({0.5f, 1});
    br.SetAnchoredPosition({0, 0});
    br.SetSizeDelta({0, 360});
    s.english = ui::CreateText("English", &band->transform(), "Hello, trainer!", 96);
    s.french = ui::CreateText("French", &band->transform(), "Bonjour, dresseuse ! Ça va ?", 72);
    for (ui::Text* t : {s.english, s.french}) {
        t->SetColor(Color::white());
        t->SetAlignment(ui::TextAnchor::MiddleCenter);
        t->SetFontStyle(t == s.english ? ui::Text::FontStyle::Bold : ui::Text::FontStyle::Normal);
        ui::RectTransform& tr = t->rectTransform();
        tr.SetAnchorMin({0, t == s.english ? 0.5f : 0.f});
        tr.SetAnchorMax({1, t == s.english ? 1.f : 0.5f});
        tr.SetSizeDelta({-80, 0});
    }

    s.fill = ui::CreateImage("Gauge", root, Color(1, 0.62f, 0.1f, 1));
    s.fill->SetSprite(Resources::Load<Sprite>("Sprites/UI/Circle"));
    s.fill->SetType(ui::Image::Type::Filled);
    s.fill->SetFillMethod(ui::Image::FillMethod::Radial360);
    s.fill->SetFillAmount(0.65f);
    ui::RectTransform& fr = s.fill->rectTransform();
    fr.SetAnchorMin({0, 0});
    fr.SetAnchorMax({0, 0});
    fr.SetAnchoredPosition({220, 720});
    fr.SetSizeDelta({280, 280});

    s.button = ui::CreateButton("Play", root, "Play", 88);
    auto* bg = s.button->GetComponent<ui::Image>();
    bg->SetColor(Color(0.16f, 0.55f, 0.98f, 1));
    bg->SetSprite(Resources::Load<Sprite>("Sprites/UI/ButtonRounded"));
    ui::RectTransform& pr = *s.button->GetComponent<ui::RectTransform>();
    pr.SetAnchorMin({0.5f, 0});
    pr.SetAnchorMax({0.5f, 0});
    pr.SetAnchoredPosition({0, 330});
    pr.SetSizeDelta({620, 210});
    if (auto* label = s.button->GetComponentInChildren<ui::Text>()) label->SetColor(Color::white());
    return s;
}

}  // namespace sdl_test
