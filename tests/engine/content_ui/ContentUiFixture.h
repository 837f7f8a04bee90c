/*
 * Sets up UI content tests with a fixed screen size and the fixture folder as the only resource
 * root, and gives them helpers to load a template and tap the screen.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenSize.h"
#include "tests/support/WorldFixture.h"

namespace contentui_test {

inline std::filesystem::path Fixtures() {
    return std::filesystem::path(CONTENT_UI_FIXTURES) / "Resources";
}

// A world on the headless screen at the reference resolution (canvas units are pixels), loading resources
// from the fixtures.
class ContentUiFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::ui::SetScreenSize(1248, 2688);
        engine::Resources::SetRoots({Fixtures()});
    }
    void TearDown() override {
        engine::Resources::SetRoots({});
        WorldFixture::TearDown();
    }

    engine::GameObject* Load(const std::string& path) {
        auto t = engine::Resources::Load<engine::Template>(path);
        // A failed load is recorded as a test failure, yet null is still returned, so callers must
        // check before using the object.
        EXPECT_TRUE(t) << path << "\n" << log().Dump();
        return t ? engine::Instantiate(t) : nullptr;
    }

    // Press and release each get a step of their own, so the world sees the pointer down before it
    // comes up.
    void Tap(engine::Vector2 p) {
        auto& input = engine::Input::Of(world());
        input.InjectDown(0, p);
        Step();
        input.InjectUp(0, p);
        Step();
    }
};

}  // namespace contentui_test
