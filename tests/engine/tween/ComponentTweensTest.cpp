/*
 * Puts the tween shortcuts for materials, images, canvas groups, cameras, lights and rect
 * transforms through one common test. A table gives each shortcut a way to start it and a check of
 * its end value, and a helper builds new targets before each case because the case ends by
 * destroying one. The loop then starts the same tween three times: to let it finish, to kill it by
 * its key, and to see it stop when its owner is destroyed.
 */
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {

using engine::Color;
using engine::Vector2;

using ComponentTweens = TweenFixture;

// Each shortcut: it reaches its end value, is found by its target, and stops when the target goes.
TEST_F(ComponentTweens, EachReachesItsEndIsFoundByItsTargetAndStopsWithIt) {
    struct Case {
        const char* name;
        // Makes the target, starts the tween; returns what Kill finds it by and the object to destroy.
        std::function<tw::Tween(const void*& key, engine::Object*& victim)> start;
        std::function<bool()> atEnd;
    };
    // Made once and shared by all cases; the objects destroyed below are its descendants or stand
    // apart, so it outlives them.
    auto* canvas = engine::ui::CreateCanvas("Canvas");
    engine::ui::Image* image = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> material;
    // Assigns new objects to the variables above. Targets of earlier cases that were not destroyed
    // stay in the scene, but the pointers no longer lead to them.
    auto make = [&] {
        image = engine::ui::CreateImage("Image", &canvas->transform(), Color(1, 1, 1, 1));
        group = image->gameObject().AddComponent<engine::ui::CanvasGroup>();
        rect = image->gameObject().GetComponent<engine::ui::RectTransform>();
        camera = Obj("Camera").gameObject().AddComponent<engine::Camera>();
        light = Obj("Light").gameObject().AddComponent<engine::Light>();
        renderer = Obj("Body").gameObject().AddComponent<engine::MeshRenderer>();
        material = engine::Material::Create();
        material->SetFloat("_Glow", 0.f);
    };
    const Color red(1, 0, 0, 1);
    // The table is built while the pointers are still null. Its lambdas capture them by reference
    // and so see what make assigns later; captured by value they would keep the nulls.
    const Case cases[] = {
        {"material colour",
         [&](const void*& key, engine::Object*& victim) {
             // The tween is found by the material but owned by the renderer. The test still holds
             // the material when the renderer goes, so it is the owner's end that has to stop the
             // tween.
             key = material.get();
             victim = renderer;
             return tw::MaterialColor(material, red, 0.5f, renderer);
         },
         [&] { return material->color() == red; }},
        {"material float",
         [&](const void*& key, engine::Object*& victim) {
             key = material.get();
             victim = renderer;
             return tw::MaterialFloat(material, "_Glow", 2.f, 0.5f, renderer);
         },
         [&] { return material->GetFloat("_Glow") == 2.f; }},
        {"image alpha",
         [&](const void*& key, engine::Object*& victim) {
             // A const void* holds a bare address, and a pointer to a derived class may differ
             // from the pointer to its base. The cast fixes the engine::Object address as the one
             // to look up.
             key = static_cast<const engine::Object*>(image);
             victim = image;
             return tw::Fade(*image, 0.25f, 0.5f);
         },
         [&] { return image->color() == Color(1, 1, 1, 0.25f); }},
        {"canvas group alpha",
         [&](const void*& key, engine::Object*& victim) {
             key = static_cast<const engine::Object*>(group);
             victim = group;
             return tw::Fade(*group, 0.f, 0.5f);
         },
         [&] { return group->alpha() == 0.f; }},
        {"camera background",
         [&](const void*& key, engine::Object*& victim) {
             key = static_cast<const engine::Object*>(camera);
             victim = camera;
             return tw::BackgroundColor(*camera, red, 0.5f);
         },
         [&] { return camera->backgroundColor() == red; }},
        {"light colour",
         [&](const void*& key, engine::Object*& victim) {
             key = static_cast<const engine::Object*>(light);
             victim = light;
             return tw::LightColor(*light, red, 0.5f);
         },
         [&] { return light->color() == red; }},
        {"anchored position",
         [&](const void*& key, engine::Object*& victim) {
             key = static_cast<const engine::Object*>(rect);
             // Destroys the whole game object, and the rect transform with it, instead of the
             // component alone.
             victim = &rect->gameObject();
             return tw::AnchoredPosition(*rect, Vector2(-550, 300), 0.5f);
         },
         [&] { return rect->anchoredPosition() == Vector2(-550, 300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        const void* key = nullptr;
        engine::Object* victim = nullptr;
        tw::Tween t = c.start(key, victim);
        // The tween must be findable as soon as it is created, before a frame has run.
        EXPECT_TRUE(tw::IsTweening(key));
        StepUntilDone(t);
        // The checks compare floats exactly, so the last update has to land on the end value
        // itself, not just near it.
        EXPECT_TRUE(c.atEnd());
        // The target already has its end value, so nothing visible changes, but the tween must
        // still count as running. A Kill result of 1 also shows that the finished first tween is
        // no longer counted.
        c.start(key, victim);
        Step(2);
        EXPECT_EQ(tw::Kill(key), 1);
        tw::Tween again = c.start(key, victim);
        Step(2);
        // Without this, a tween that had ended early would pass the checks after the destruction
        // for the wrong reason.
        ASSERT_TRUE(again.IsActive());
        // The owner's end stops it (the target itself for components).
        engine::DestroyImmediate(victim);
        // The tween is checked after one more frame, which gives the update a chance to notice
        // that its owner has gone.
        Step();
        EXPECT_FALSE(again.IsActive());
        EXPECT_FALSE(tw::IsTweening(key));
    }
}

}  // namespace tween_test
