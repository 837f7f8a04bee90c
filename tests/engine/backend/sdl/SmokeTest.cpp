/*
 * Puts a small scene together by hand, steps the world, then draws one frame and saves it as a
 * picture for a person to look at. The test itself checks only that the backend starts and that
 * the screenshot is written, not what the picture shows.
 */
#include <gtest/gtest.h>
#include "engine/backend/sdl/SdlBackend.h"
#include "tests/support/WorldFixture.h"
#include "SmokeScene.h"

using namespace engine;

class Smoke : public testing_support::WorldFixture {};

TEST_F(Smoke, Shot) {
    // A local backend, not the one SdlFixture shares, so it has to be initialised here before
    // anything is drawn.
    SdlBackend b;
    LaunchOptions o;
    ASSERT_TRUE(b.Init(o)) << log().Dump();
    auto* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 4, -10});
    cam->transform().LookAt({0, 1, 0});
    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, -30, 0});
    MakeShape("Ground", PrimitiveType::Plane, {0, 0, 0}, Color(0.45f, 0.75f, 0.35f));
    MakeShape("Cube", PrimitiveType::Cube, {-2, 0.5f, 0}, Color(0.9f, 0.4f, 0.3f));
    auto* s = MakeShape("Sphere", PrimitiveType::Sphere, {1, 1, 0}, Color(0.3f, 0.5f, 0.95f), Vector3(2));
    auto* ol = s->AddComponent<Outline>();
    ol->SetColor(Color(1, 0.9f, 0, 1));
    ol->SetWidth(8);
    MakeShape("Cyl", PrimitiveType::Cylinder, {3, 1, 2}, Color(0.95f, 0.85f, 0.3f));
    auto* ps = GameObject::Create("Sparks");
    ps->transform().SetPosition({-1, 2, -2});
    auto* sys = ps->AddComponent<ParticleSystem>();
    sys->main().startLifetime = 2;
    sys->main().startSpeed = 1;
    sys->main().startSize = 0.3f;
    sys->main().startColor = Color(1, 0.6f, 0.2f, 1);
    // At 30 particles a second, each living 2 seconds, the count levels off near 60. The steps
    // before the single Draw give the sparks time to appear.
    sys->emission().rateOverTime = 30;
    auto pm = Material::Create("Particles/Additive");
    ps->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(pm);
    Step(60);
    b.SetFrameCap(0);
    b.Draw();
    ASSERT_TRUE(b.SaveScreenshot("/tmp/smoke.png")) << log().Dump();
    std::cerr << log().Dump();
}
