/*
 * Prepares content for the SDL tests: it sets the roots that assets load from, builds plain props
 * and hands out pointers into the RenderTest scene. UseProjectContent has to run before
 * LoadRenderScene, which finds the scene through the folders set there. The pointers lead into the
 * world that was current at load time, so a test that replaces the world must load again.
 */
#include "tests/engine/backend/sdl/RenderScene.h"

#include <cstdlib>
#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdl_test {
using namespace engine;

void UseProjectContent() {
    const char* src = std::getenv("MIRAFEN_SOURCE_DIR");
    const char* bin = std::getenv("MIRAFEN_BINARY_DIR");
    // An unset variable falls back to the working directory, so a run from the source root finds
    // ./content/Scenes.
    std::filesystem::path s = src ? src : ".", b = bin ? bin : ".";
    Resources::SetRoots({s / "content" / "Resources", b / "generated" / "Resources"});
    SceneManager::SetSceneFolders({s / "content" / "Scenes"});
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

RenderScene LoadRenderScene() {
    RenderScene s;
    if (!SceneManager::LoadScene("RenderTest")) return s;
    World& w = World::Current();
    // Logs a missing path and carries on, so one load reports every absent object.
    auto find = [&](const char* path) {
        GameObject* go = w.Find(path);
        if (!go) Log::Error(std::string("RenderTest has no ") + path);
        return go;
    };
    if (auto* go = find("Main Camera")) s.camera = go->GetComponent<Camera>();
    s.sphere = find("Sphere");
    if (s.sphere) s.outline = s.sphere->GetComponent<Outline>();
    s.trail = find("Comet");
    if (auto* go = find("Canvas/Play")) s.button = go->GetComponent<ui::Button>();
    if (auto* go = find("Canvas/Gauge")) s.fill = go->GetComponent<ui::Image>();
    if (auto* go = find("Canvas/Title/English")) s.english = go->GetComponent<ui::Text>();
    if (auto* go = find("Canvas/Title/French")) s.french = go->GetComponent<ui::Text>();
    // The sphere needs no check of its own: outline is only set once the sphere was found.
    s.ok = s.camera && s.outline && s.trail && s.button && s.fill && s.english && s.french;
    return s;
}

}  // namespace sdl_test
