#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/backend/sdl/RenderScene.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

namespace {

using namespace sdl_test;
using namespace engine;

// A picture from a PNG leaves its CPU pixels to the window's copy once uploaded. A window opened later (a
// new GL context) reads them again from the file and shows the same picture; a file gone by then leaves the
// board blank (white) with one line, never a crash.
TEST_F(SdlFixture, APngPictureLeftToOneWindowDrawsAgainInTheNext) {
    RenderScene scene = LoadRenderScene();
    ASSERT_TRUE(scene.ok) << log().Dump();
    // Left half red, right half blue.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(stbi_write_png((tempDir() / "Board.png").string().c_str(), 2, 1, 4, pixels, 8));
    Resources::AddRoot(tempDir());
    auto picture = Resources::Load<Sprite>("Board");
    ASSERT_TRUE(picture);
    auto* quad = MakeShape("Board", PrimitiveType::Quad, {0, 2.2f, -6}, Color::white(), Vector3(1.6f));
    auto material = Material::Create("Unlit/Texture");
    material->SetMainTexture(picture);
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    Step(1);
    Vector3 c = scene.camera->WorldToScreenPoint(quad->transform().position());
    Vector3 q = scene.camera->WorldToScreenPoint(quad->transform().position() + Vector3(0.4f, 0, 0));
    const int cx = static_cast<int>(c.x), cy = kHeight - static_cast<int>(c.y);
    const int dx = static_cast<int>(q.x - c.x);

    struct Case {
        const char* window;
        bool fileKept;
        Rgb left, right;
    };
    const Case cases[] = {{"first", true, {255, 0, 0}, {0, 0, 255}},
                          {"second", true, {255, 0, 0}, {0, 0, 255}},
                          {"third, file gone", false, {255, 255, 255}, {255, 255, 255}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        if (!k.fileKept) std::filesystem::remove(tempDir() / "Board.png");
        if (&k != &cases[0]) {
            // Another window, another context: the copy the last one made is of no use to it.
            backend().Shutdown();
            LaunchOptions o;
            o.screenWidth = kWidth;
            o.screenHeight = kHeight;
            ASSERT_TRUE(backend().Init(o)) << backend().error();
            backend().SetFrameCap(0);
        }
        Frame f = Render();
        EXPECT_FALSE(picture->pixelsHeld()) << "the window holds the picture";
        for (auto [x, want] : {std::pair{cx - dx, k.left}, std::pair{cx + dx, k.right}}) {
            Rgb got = f.At(x, cy);
            EXPECT_NEAR(got.r, want.r, 40);
            EXPECT_NEAR(got.g, want.g, 40);
            EXPECT_NEAR(got.b, want.b, 40);
        }
    }
    EXPECT_EQ(log().Count("cannot be read again"), 1) << log().Dump();
    EXPECT_EQ(log().Count("Board.png"), 1) << "one line: " << log().Dump();
}

}  // namespace
