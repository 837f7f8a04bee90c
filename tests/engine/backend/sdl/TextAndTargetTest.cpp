/*
 * Checks text measuring, cameras drawing into textures, screenshots, window resizing and the
 * growth of the text atlas against a real window. Most tests build a canvas or scene, step the
 * world, render, and then read pixels or sizes back. The last one drives a text renderer directly.
 * The window outlives each test, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/TextRenderer.h"

#include "engine/content/Sprite.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/backend/sdl/RenderScene.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

namespace sdl_test {
namespace {
using namespace engine;

TEST_F(SdlFixture, LayoutMeasuresTextsWithTheFontThatDrawsThem) {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    ui::Text* t = ui::CreateText("T", &canvas->transform(), "Hello", 40);
    float hello = t->preferredWidth();
    t->SetText("Hello, trainer");
    float longer = t->preferredWidth();
    t->SetFontStyle(ui::Text::FontStyle::Bold);
    float bold = t->preferredWidth();
    // Loose bounds, not exact widths, so the test doesn't hang on one font's metrics. The second
    // text has 14 characters against 5, hence more than twice the width.
    EXPECT_GT(hello, 60.f);
    EXPECT_GT(longer, hello * 2);
    EXPECT_GT(bold, longer);
    // Wrapped at a width, the text grows downwards instead.
    t->rectTransform().SetSizeDelta({longer * 0.6f, 100});
    // The -1 call gives the unwrapped height. The text is bold by now and the limit is 60% of its
    // narrower regular width, so it can't stay on one line, and a second line takes it past 1.5
    // times.
    EXPECT_GT(t->PreferredSize(longer * 0.6f).y, t->PreferredSize(-1).y * 1.5f);
    // Characters beyond ASCII are measured, not dropped.
    t->SetText("\xC3\x87\xC3\xA0 \xE2\x98\x85");
    EXPECT_GT(t->preferredWidth(), 40.f);
}

TEST_F(SdlFixture, CameraDrawsIntoATextureThatARawImageShows) {
    auto* cam = GameObject::Create("Map Camera");
    Camera* c = cam->AddComponent<Camera>();
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor(Color(1, 0, 1, 1));
    // The camera and the raw image share this one texture: what the first draws is what the second
    // shows.
    auto target = std::make_shared<RenderTexture>(64, 64);
    c->SetTargetTexture(target);
    auto* screenCam = GameObject::Create("Main Camera");
    screenCam->SetTag("MainCamera");
    Camera* sc = screenCam->AddComponent<Camera>();
    sc->SetClearFlags(CameraClearFlags::SolidColor);
    sc->SetBackgroundColor(Color(0, 0, 0, 1));
    // The screen camera is older and deeper, yet the texture is drawn before it.
    sc->SetDepth(-5);

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    auto* raw = ui::CreateUIObject("Map", &canvas->transform())->AddComponent<ui::RawImage>();
    raw->SetTexture(target);
    raw->rectTransform().SetSizeDelta({400, 400});
    Step(1);
    Frame f = Render();
    // With the 1248-unit reference width on a 312-pixel window the scale is 0.25, so the 400-unit
    // image covers 100 pixels around the centre. Magenta there must have come through the texture,
    // while (5, 5) lies outside the image and shows the screen camera's black.
    Rgb centre = f.At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 255);
    Rgb corner = f.At(5, 5);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST_F(SdlFixture, ScreenshotIsThePngOfTheLastFrame) {
    LoadRenderScene();
    Step(5);
    Frame f = Render();
    // The test doesn't create the "shots" folder, so saving has to.
    auto file = tempDir() / "shots" / "frame.png";
    ASSERT_TRUE(backend().SaveScreenshot(file));
    int w = 0, h = 0, n = 0;
    // The final 3 asks for RGB whatever the file holds; n receives the file's own channel count.
    // That is why the pixel index below steps by 3, while Frame steps by 4.
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    int mismatches = 0;
    // Every seventh pixel each way is enough: 45 columns by 96 rows, 4320 samples. Both pictures
    // start at the top row, so the same x and y address the same pixel without a flip.
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7) {
            const unsigned char* p = &png[(y * w + x) * 3];
            Rgb c = f.At(x, y);
            if (p[0] != c.r || p[1] != c.g || p[2] != c.b) ++mismatches;
        }
    stbi_image_free(png);
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(log().Contains("Screenshot saved to"));
}

}  // namespace
}  // namespace sdl_test

namespace sdl_test {
namespace {

TEST_F(SdlFixture, AResizedWindowResizesTheScreenAndTheCanvas) {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    // The same portrait shape, larger.
    SDL_SetWindowSize(backend().window(), 390, 840);
    // The backend learns of the new size while handling events, so this comes before the step and
    // the render.
    ASSERT_TRUE(backend().PollEvents());
    Step(1);
    Frame f = Render();
    EXPECT_EQ(f.width, 390);
    EXPECT_EQ(f.height, 840);
    EXPECT_EQ(Screen::width(), 390);
    EXPECT_EQ(Screen::height(), 840);
    // The canvas keeps the 1248-unit reference width across the new screen.
    EXPECT_NEAR(canvas->rectTransform().rect().width, 1248.f, 0.5f);
    // 390 / 1248 is 0.3125, against 0.25 at the usual width: the scale changes and the width in
    // units doesn't.
    EXPECT_NEAR(canvas->scaleFactor(), 390.f / 1248.f, 1e-4f);
    // The window serves the whole suite, and later tests read pixels at kWidth by kHeight, so the
    // size is restored and the event handled before this test ends.
    SDL_SetWindowSize(backend().window(), kWidth, kHeight);
    ASSERT_TRUE(backend().PollEvents());
    EXPECT_EQ(backend().screenWidth(), kWidth);
}

}  // namespace
}  // namespace sdl_test

namespace sdl_test {
namespace {

// More text than the first atlas holds: the atlas grows, and every text then sits in the larger one with
// coordinates of its size.
TEST_F(SdlFixture, TextsBeyondTheFirstAtlasAllFitInTheGrownOne) {
    // A renderer of its own, on the fixture's GL context, so the cache count and generation below
    // reflect these texts alone.
    engine::gl::TextRenderer text;
    ASSERT_TRUE(text.Init(MIRAFEN_TEST_FONT_PATH));
    engine::gl::TextStyle style;
    style.pixelSize = 96;
    const uint64_t start = text.generation();
    std::vector<std::string> words;
    int64_t area = 0;
    for (int i = 0; i < 24; ++i) {
        words.push_back("Word number " + std::to_string(i));
        const engine::gl::TextTexture* t = text.Get(words.back(), style);
        ASSERT_NE(t, nullptr);
        area += static_cast<int64_t>(t->width) * t->height;
    }
    // Stops the test if the texts would have fitted in 1024 x 1024 texels, since the checks below
    // would then prove nothing about growing.
    ASSERT_GT(area, 1024 * 1024) << "the texts must overflow the first atlas";
    EXPECT_GT(text.generation(), start);
    const uint64_t grown = text.generation();
    // Each text is asked for again because coordinates handed out before the atlas grew were
    // fractions of the smaller size.
    for (const std::string& w : words) {
        const engine::gl::TextTexture* t = text.Get(w, style);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->texture, text.atlasTexture()) << w;
        // A text 512 texels wide must span 0.25 of the grown 2048-texel atlas. Coordinates left
        // over from the 1024 one would span 0.5 and give 1024 here.
        EXPECT_NEAR((t->u1 - t->u0) * 2048.f, static_cast<float>(t->width), 0.01f) << w;
        EXPECT_TRUE(t->u0 >= 0 && t->u1 <= 1 && t->v0 >= 0 && t->v1 <= 1) << w;
    }
    EXPECT_EQ(text.generation(), grown) << "all of them fit: nothing started afresh";
    EXPECT_EQ(text.cachedCount(), words.size());
}

}  // namespace
}  // namespace sdl_test
