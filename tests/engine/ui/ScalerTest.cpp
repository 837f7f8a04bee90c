/*
 * Checks the factor that CanvasScaler derives from the screen size and the reference resolution,
 * and the canvas rect that follows from it. Dividing the screen by the factor gives the canvas
 * size in its own units, while its rect on screen keeps covering the pixels. The second test
 * switches modes on one scaler, so each step starts from the settings left by the one before.
 */
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::ui;
using engine::Vector2;
using CanvasScaling = ui_test::UIFixture;

TEST_F(CanvasScaling, ThePhoneScreenAgainstTheReferenceForEachMatch) {
    SetScreenSize(1080, 2340);
    struct Case {
        float match;
        float expected;
    };
    // Width ratio 1080/1248, height ratio 2340/2688; a match of 0.5 is their geometric mean.
    for (Case c : {Case{0, 0.86538464f}, Case{0.5f, 0.86795634f}, Case{1, 0.87053573f}}) {
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->SetMatchWidthOrHeight(c.match);
        // The factor is read before the forced update, so setting the match must already have
        // changed it.
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-6f) << c.match;
        Canvas::ForceUpdateCanvases();
        engine::ui::Rect r = canvas->rectTransform().rect();
        // With a match of 0 the canvas keeps the reference width: 1080 / 0.865385 = 1248 wide and
        // 2704 high. With a match of 1 it keeps the height of 2688 instead.
        EXPECT_NEAR(r.width, 1080 / c.expected, 1e-2f) << c.match;
        EXPECT_NEAR(r.height, 2340 / c.expected, 1e-2f) << c.match;
        // The canvas covers the screen in pixels.
        engine::ui::Rect screen = canvas->rectTransform().worldRect();
        EXPECT_NEAR(screen.width, 1080, 1e-2f);
        EXPECT_NEAR(screen.height, 2340, 1e-2f);
        EXPECT_NEAR(screen.x, 0, 1e-3f);
    }
}

TEST_F(CanvasScaling, ModesAndBadValues) {
    const Vector2 landscape{2688, 1248};
    const Vector2 ref = CanvasScaler::kReferenceResolution;
    auto* s = canvas->GetComponent<CanvasScaler>();
    // The landscape screen gives ratios of about 2.154 in width and 0.464 in height. Expand takes
    // the smaller and Shrink the larger.
    s->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(s->ComputeScaleFactor(landscape), 1248.f / 2688.f);
    s->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(s->ComputeScaleFactor(landscape), 2688.f / 1248.f);
    // The match blends the logarithms of the two ratios, here 0.31 of width and 0.69 of height,
    // which comes to about 0.747.
    EXPECT_NEAR(CanvasScaler::ScaleForMatch(landscape, ref, 0.69f),
                std::exp2(0.31f * std::log2(2688.f / 1248.f) + 0.69f * std::log2(1248.f / 2688.f)), 1e-5f);
    s->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    s->SetScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);

    // An excessive match is clamped to 1, whereas a scale factor of 0 is refused and the earlier 2
    // stays.
    s->SetMatchWidthOrHeight(3);
    EXPECT_EQ(s->matchWidthOrHeight(), 1);
    s->SetScaleFactor(0);
    EXPECT_FLOAT_EQ(s->scaleFactor(), 2);
    EXPECT_TRUE(log().Contains("CanvasScaler 'Canvas': scale factor must be positive; ignored"));
    SetScreenSize(0, 100);
    // A refused size leaves the previous screen in place.
    EXPECT_EQ(ScreenWidth(), 1248);
    EXPECT_TRUE(log().Contains("Screen: refused size 0x100"));
}

}  // namespace
