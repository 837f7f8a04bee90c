/*
 * Checks the picture of the shipped RenderTest scene by reading its pixels back. SetUp loads the
 * scene and steps it; a test then typically renders a frame, changes one thing, renders again and
 * compares the two. The world is not stepped between such frames, so a difference comes from the
 * change alone. Colours are mostly judged by loose ranges, not exact values.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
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

// Blue may tie with green but must lead red: (120, 170, 170) passes, while a bright grey such as
// (200, 200, 200) fails.
bool Skyish(Rgb c) {
    return c.b > 150 && c.b > c.r + 20 && c.b >= c.g;
}
// There is no brightness floor, so shaded grass like (10, 40, 10) still counts.
bool Grassy(Rgb c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
bool NearWhite(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
// The low blue limit keeps this apart from NearWhite: no pixel can pass both.
bool OutlineYellow(Rgb c) {
    return c.r > 200 && c.g > 170 && c.b < 90;
}

class SceneRender : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the scene is loaded.
        if (HasFatalFailure()) return;
        scene = LoadRenderScene();
        ASSERT_TRUE(scene.ok) << log().Dump();
        // The shipped scene loads without a single content problem.
        EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();
        Step(30);
    }
    RenderScene scene;
};

TEST_F(SceneRender, ShowsSkyAboveGroundBelowAndIsNotBlank) {
    Frame f = Render();
    // Many distinct colours: shading, fog, particles and text, not a cleared screen.
    std::vector<uint32_t> colours;
    for (int y = 0; y < f.height; y += 3)
        for (int x = 0; x < f.width; x += 3) {
            Rgb c = f.At(x, y);
            colours.push_back(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    // Sorting comes first because std::unique drops only neighbouring equals.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 500u);

    // Sky in the band under the title, grass at the bottom corners (the button is in the middle).
    const int skyY = f.height * 22 / 100;
    for (int x : {f.width / 10, f.width / 2, f.width * 9 / 10})
        EXPECT_TRUE(Skyish(f.At(x, skyY))) << "sky at " << x << "," << skyY;
    for (int x : {f.width / 20, f.width * 19 / 20})
        EXPECT_TRUE(Grassy(f.At(x, f.height - 10))) << "ground at " << x;
}

TEST_F(SceneRender, DrawsTheGreetingsInTheTitleBand) {
    Frame with = Render();
    scene.english->SetText("");
    scene.french->SetText("");
    Frame without = Render();
    // The title band is the top 360 of 2688 reference units.
    const int bandBottom = static_cast<int>(360.f * static_cast<float>(with.width) / 1248.f);
    // The band's height follows from the frame's width: at 624 pixels, half of 1248, it is 180
    // rows, split here into two halves of 90.
    int upper = with.CountWhere(0, 0, with.width, bandBottom / 2, NearWhite);
    int lower = with.CountWhere(0, bandBottom / 2, with.width, bandBottom, NearWhite);
    EXPECT_GT(upper, 150) << "English line";
    EXPECT_GT(lower, 100) << "French line";
    EXPECT_EQ(without.CountWhere(0, 0, without.width, bandBottom, NearWhite), 0);
    EXPECT_GT(with.DiffCount(without, 0, 0, with.width, bandBottom), 300);
    // The texts stay inside their band.
    EXPECT_EQ(with.DiffCount(without, 0, bandBottom + 2, with.width, with.height / 2), 0);
}

TEST_F(SceneRender, OutlineChangesOnlyThePixelsAroundTheSphere) {
    Frame outlined = Render();
    scene.outline->SetEnabled(false);
    Frame plain = Render();
    // Taking off the plain frame's count leaves out yellow that the scene shows without an
    // outline.
    int yellow = outlined.CountWhere(0, 0, outlined.width, outlined.height, OutlineYellow) -
                 plain.CountWhere(0, 0, plain.width, plain.height, OutlineYellow);
    EXPECT_GT(yellow, 150);
    // The rim is around the sphere, which sits in the middle of the view.
    Vector3 centre = scene.camera->WorldToScreenPoint(scene.sphere->transform().position());
    // Screen points count y from the bottom and frame rows from the top: in a frame 800 high, y
    // 500 is row 300.
    int cx = static_cast<int>(centre.x), cy = outlined.height - static_cast<int>(centre.y);
    int changedNear = outlined.DiffCount(plain, cx - 100, cy - 100, cx + 100, cy + 100);
    int changedAll = outlined.DiffCount(plain, 0, 0, outlined.width, outlined.height);
    EXPECT_GT(changedNear, 150);
    // Equal counts mean that no pixel outside the box around the sphere changed.
    EXPECT_EQ(changedAll, changedNear);
    // The sphere's own centre keeps its shading.
    EXPECT_EQ(outlined.DiffCount(plain, cx - 10, cy - 10, cx + 10, cy + 10), 0);
}

TEST_F(SceneRender, OutlineWidthWidensTheRim) {
    scene.outline->SetEnabled(false);
    Frame plain = Render();
    scene.outline->SetEnabled(true);
    scene.outline->SetWidth(4);
    // Both widths are compared with the same frame without a rim, so each count is the rim's area
    // in pixels.
    int thin = Render().DiffCount(plain, 0, 0, kWidth, kHeight);
    scene.outline->SetWidth(10);
    int wide = Render().DiffCount(plain, 0, 0, kWidth, kHeight);
    EXPECT_GT(thin, 100);
    // The wide rim must cover over half as much again: a thin count of 200 asks for more than 300.
    EXPECT_GT(wide, thin * 3 / 2);
}

TEST_F(SceneRender, SkyMaterialPropertiesChangeTheSky) {
    Frame day = Render();
    auto sky = RenderSettings::Current().skybox();
    const int x = kWidth / 2, y = kHeight * 22 / 100;
    sky->SetFloat("_CubemapTransition", 1.f);
    Rgb dusk = Render().At(x, y);
    EXPECT_LT(dusk.r + dusk.g + dusk.b, day.At(x, y).r + day.At(x, y).g + day.At(x, y).b - 150);
    // Each property goes back to its earlier value before the next is tried, so every result can
    // be held against day.
    sky->SetFloat("_CubemapTransition", 0.f);
    sky->SetFloat("_Exposure", 0.5f);
    Rgb darker = Render().At(x, y);
    // With a day blue of 200, anything from 88 to 112 passes.
    EXPECT_NEAR(darker.b, day.At(x, y).b / 2, 12);
    sky->SetFloat("_Exposure", 1.f);
    sky->SetColor("_TintColor", Color(0.5f, 0.25f, 0.25f, 0.5f));
    Rgb tinted = Render().At(x, y);
    EXPECT_NEAR(tinted.b, day.At(x, y).b / 2, 12);
    EXPECT_NEAR(tinted.r, day.At(x, y).r, 6);
}

TEST_F(SceneRender, SameSeedSameFrameSameImage) {
    Frame first = Render();
    RecreateWorld();
    // Seeded before the load, so random draws made while loading or stepping start from a known
    // state. The step count below must match the one in SetUp.
    Random::InitState(1234);
    ASSERT_TRUE(LoadRenderScene().ok);
    Step(30);
    Frame second = Render();
    ASSERT_EQ(first.rgba.size(), second.rgba.size());
    // This compares whole buffers, alpha included, whereas the DiffCount in the message looks at
    // red, green and blue only.
    EXPECT_TRUE(first.rgba == second.rgba)
        << second.DiffCount(first, 0, 0, kWidth, kHeight, 0) << " pixels differ";
}

}  // namespace
}  // namespace sdl_test
