/*
 * Checks that a world's render registry lists just the components that should draw, as objects and
 * components are enabled, deactivated, destroyed or left behind with an old world. The tests
 * change state through the scene and then read the lists. Enabling and activation show at once,
 * while the destroy test runs a frame first.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::RenderRegistry;

class RenderRegistryTest : public testing_support::WorldFixture {
protected:
    // Looked up on each call, because RecreateWorld replaces the world and a kept reference would
    // belong to the old one.
    RenderRegistry& registry() { return RenderRegistry::Of(world()); }
    template <class T>
    bool Listed(const std::vector<T*>& list, const void* item) {
        // Compares addresses only and does not read the item, so a pointer to a destroyed
        // component may be passed.
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

TEST_F(RenderRegistryTest, ListsOnlyActiveAndEnabledComponents) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", &root->transform());
    auto* mesh = child->AddComponent<engine::MeshRenderer>();
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    auto* light = root->AddComponent<engine::Light>();
    EXPECT_TRUE(Listed(registry().renderers(), mesh));
    EXPECT_TRUE(Listed(registry().renderers(), sprite));
    EXPECT_TRUE(Listed(registry().lights(), light));

    mesh->SetEnabled(false);
    EXPECT_FALSE(Listed(registry().renderers(), mesh));
    mesh->SetEnabled(true);
    root->SetActive(false);
    // The child's mesh goes too, although only its parent was deactivated.
    EXPECT_TRUE(registry().renderers().empty());
    EXPECT_TRUE(registry().lights().empty());
    root->SetActive(true);
    // The mesh and the sprite; the light is kept in a list of its own.
    EXPECT_EQ(registry().renderers().size(), 2u);

    engine::Destroy(child);
    Step(1);
    EXPECT_EQ(registry().renderers().size(), 1u);
    EXPECT_FALSE(Listed(registry().renderers(), mesh));
}

TEST_F(RenderRegistryTest, OutlineIsFoundInInactiveChildrenAndCoversTheirRenderers) {
    auto* monster = engine::GameObject::Create("Monster");
    auto* model = engine::GameObject::Create("Model", &monster->transform());
    auto* body = model->AddComponent<engine::MeshRenderer>();
    auto* outline = model->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    model->SetActive(false);

    // The argument true includes inactive objects, without which the model would be passed over.
    auto* found = monster->GetComponentInChildren<engine::Outline>(true);
    ASSERT_EQ(found, outline);
    found->SetColor({0, 1, 0, 1});
    // Enabling only sets the component's own state here; the outline is listed once its object is
    // active as well.
    found->SetEnabled(true);
    EXPECT_TRUE(registry().outlines().empty()) << "an inactive object draws nothing";
    model->SetActive(true);
    ASSERT_EQ(registry().outlines().size(), 1u);
    std::vector<engine::Renderer*> covered;
    registry().outlines()[0]->CollectRenderers(covered);
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_EQ(covered[0], body);
}

TEST_F(RenderRegistryTest, EachWorldHasItsOwnLists) {
    engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    EXPECT_EQ(registry().cameras().size(), 1u);
    RecreateWorld();
    // The camera and registry of the old world must not show through. allCameras has to cope with
    // there being no registry and give an empty list.
    EXPECT_EQ(RenderRegistry::FindCurrent(), nullptr);
    EXPECT_TRUE(engine::Camera::allCameras().empty());
}

}  // namespace
