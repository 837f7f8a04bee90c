#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SpriteAtlas.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

namespace sdl_test {
namespace {
using namespace engine;
using engine::ui::Rect;

// A picture whose every edge differs from the one across it (a repeating picture filters across them),
// with some see-through texels, so a wrong edge, a neighbour bled in or a texel off shows.
std::shared_ptr<Sprite> Pattern(int w, int h, int seed) {
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->version = 1;
    s->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p =
                &s->pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const bool check = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = static_cast<uint8_t>(x == 0 ? 255 : (x * 255 / w + seed * 40) % 256);
            p[1] = static_cast<uint8_t>(y == 0 ? 0 : (y * 255 / h) % 256);
            p[2] = static_cast<uint8_t>(check ? 230 : 20 + seed * 30);
            p[3] = static_cast<uint8_t>(x == w - 1 || y == h - 1 ? 255 : (check ? 255 : 120));
        }
    return s;
}

std::shared_ptr<Sprite> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->version = 1;
    s->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < s->pixels.size(); i += 4) {
        s->pixels[i] = r;
        s->pixels[i + 1] = g;
        s->pixels[i + 2] = b;
        s->pixels[i + 3] = 255;
    }
    return s;
}

class UiAtlas : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        canvas = ui::CreateCanvas("Canvas");
        // A canvas unit is a screen pixel.
        auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
        scaler->SetUiScaleMode(ui::CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler->SetScaleFactor(1);
    }
    // A picture at (x, y) (bottom left, canvas pixels = screen pixels) of w x h.
    ui::RawImage* Raw(const std::shared_ptr<Sprite>& s, int x, int y, int w, int h, Rect uv) {
        auto* img = ui::CreateUIObject("Raw", &canvas->transform())->AddComponent<ui::RawImage>();
        Place(img->rectTransform(), x, y, w, h);
        img->SetTexture(s);
        img->SetUvRect(uv);
        return img;
    }
    static void Place(ui::RectTransform& rt, int x, int y, int w, int h) {
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
        rt.SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
    }
    // The largest difference of a channel between two boxes of a frame, boxes given bottom up.
    static int MaxDiff(const Frame& f, int ax, int ay, int bx, int by, int w, int h) {
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb a = f.At(ax + x, kHeight - 1 - (ay + y)), b = f.At(bx + x, kHeight - 1 - (by + y));
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        return worst;
    }
    ui::Canvas* canvas = nullptr;
};

// The same picture from the atlas (uvs inside it) and from its own repeating texture (the same uvs moved
// one whole picture along, so they sample the same texels): drawn at its size, shrunk to read the mip
// levels, enlarged, and in part, with other pictures packed beside it.
TEST_F(UiAtlas, AnAtlasedPictureLooksAsItsOwnTextureDoes) {
    auto before = Solid(64, 48, 255, 0, 255), picture = Pattern(64, 48, 1), after = Solid(40, 40, 0, 255, 0);
    struct Case {
        const char* what;
        int w, h;
        Rect uv;
    };
    const Case cases[] = {
        {"at its size", 64, 48, Rect(0, 0, 1, 1)},
        {"shrunk to 0.6", 38, 29, Rect(0, 0, 1, 1)},
        {"shrunk to 0.3", 19, 14, Rect(0, 0, 1, 1)},
        {"shrunk to 0.15", 10, 7, Rect(0, 0, 1, 1)},
        {"enlarged 2.3 times", 147, 110, Rect(0, 0, 1, 1)},
        {"a part across the middle", 64, 48, Rect(0.25f, 0.3f, 0.5f, 0.5f)},
        {"a part at the corner", 48, 48, Rect(0.75f, 0.75f, 0.25f, 0.25f)},
    };
    Raw(before, 300, 600, 8, 8, Rect(0, 0, 1, 1));
    int y = 4;
    for (const Case& c : cases) {
        Raw(picture, 4, y, c.w, c.h, c.uv);
        Raw(picture, 160, y, c.w, c.h, Rect(c.uv.x + 1, c.uv.y + 1, c.uv.width, c.uv.height));
        y += c.h + 6;
    }
    Raw(after, 300, 620, 8, 8, Rect(0, 0, 1, 1));
    Step();
    Frame f = Render();
    y = 4;
    for (const Case& c : cases) {
        EXPECT_LE(MaxDiff(f, 4, y, 160, y, c.w, c.h), 2) << c.what;
        y += c.h + 6;
    }
    // Not a blank pair: the picture is there.
    Rgb corner = f.At(4 + 1, kHeight - 1 - (4 + 1));
    EXPECT_GT(corner.r + corner.g + corner.b, 60);
}

// A screen of panels (a sliced backdrop, an icon of three, a solid bar and two texts each) draws in a few
// batches, not one per picture change; each picture is where it belongs.
TEST_F(UiAtlas, AScreenOfSmallPicturesAndTextsDrawsInAFewBatches) {
    auto panel = Solid(48, 48, 40, 60, 120);
    panel->border = Vector4(12);
    std::vector<std::shared_ptr<Sprite>> icons = {Solid(32, 32, 250, 40, 40), Solid(32, 32, 40, 250, 40),
                                                  Solid(32, 32, 40, 40, 250)};
    for (int i = 0; i < 6; ++i) {
        const int y = 20 + i * 100;
        auto* back = ui::CreateImage("Back", &canvas->transform());
        back->SetSprite(panel);
        back->SetType(ui::Image::Type::Sliced);
        Place(back->rectTransform(), 10, y, 290, 90);
        auto* icon = ui::CreateImage("Icon", &canvas->transform());
        icon->SetSprite(icons[static_cast<size_t>(i % 3)]);
        Place(icon->rectTransform(), 250, y + 45, 40, 40);
        auto* bar = ui::CreateImage("Bar", &canvas->transform(), Color(1, 1, 1, 0.5f));
        Place(bar->rectTransform(), 20, y + 8, 200, 10);
        auto* title = ui::CreateText("Title", &canvas->transform(), "Panel " + std::to_string(i), 24);
        title->SetColor(Color::white());
        Place(title->rectTransform(), 20, y + 50, 200, 34);
        auto* caption = ui::CreateText("Caption", &canvas->transform(), "Three wild ones", 16);
        Place(caption->rectTransform(), 20, y + 22, 200, 24);
    }
    Step();
    Frame f = Render();
    // The atlas's pictures, the texts, the solid bars.
    EXPECT_LE(backend().stats().uiDrawCalls, 3);
    for (int i = 0; i < 6; ++i) {
        Rgb icon = f.At(270, kHeight - 1 - (20 + i * 100 + 65));
        const int want[3][3] = {{250, 40, 40}, {40, 250, 40}, {40, 40, 250}};
        EXPECT_NEAR(icon.r, want[i % 3][0], 3) << "icon " << i;
        EXPECT_NEAR(icon.g, want[i % 3][1], 3) << "icon " << i;
        EXPECT_NEAR(icon.b, want[i % 3][2], 3) << "icon " << i;
        Rgb back = f.At(240, kHeight - 1 - (20 + i * 100 + 40));
        EXPECT_NEAR(back.b, 120, 3) << "backdrop " << i;
    }
}

// Pictures past what the first atlas holds grow it; those packed before keep their look.
TEST_F(UiAtlas, PicturesPackedBeforeTheAtlasGrowsKeepTheirLook) {
    auto first = Pattern(200, 160, 2);
    Raw(first, 4, 4, 100, 80, Rect(0, 0, 1, 1));
    Raw(first, 150, 4, 100, 80, Rect(1, 1, 1, 1));
    Step();
    Frame small = Render();
    ASSERT_LE(MaxDiff(small, 4, 4, 150, 4, 100, 80), 2);
    // Twenty more of 256 x 200 do not fit in the first atlas, nor in one twice its size.
    std::vector<std::shared_ptr<Sprite>> more;
    for (int i = 0; i < 20; ++i) {
        more.push_back(Pattern(256, 200, i % 5));
        Raw(more.back(), 4 + (i % 10) * 30, 300 + (i / 10) * 40, 24, 20, Rect(0, 0, 1, 1));
    }
    Step();
    Frame grown = Render();
    EXPECT_LE(MaxDiff(grown, 4, 4, 150, 4, 100, 80), 2);
    EXPECT_EQ(small.DiffCount(grown, 0, kHeight - 90, kWidth, kHeight, 2), 0) << "the first picture moved";
}

// A picture loaded from a file lets its pixels go once the atlas has them; its own texture, made later,
// reads them again from the file and looks the same.
TEST_F(UiAtlas, APictureFromAFileLeavesItsPixelsToTheAtlasAndStillLooksTheSame) {
    auto star = Resources::Load<Sprite>("Sprites/UI/Star");
    ASSERT_TRUE(star);
    ASSERT_TRUE(star->pixelsHeld());
    Raw(star, 4, 4, star->width, star->height, Rect(0, 0, 1, 1));
    Step();
    Render();
    EXPECT_FALSE(star->pixelsHeld());
    Raw(star, 160, 4, star->width, star->height, Rect(1, 1, 1, 1));
    Step();
    Frame f = Render();
    EXPECT_LE(MaxDiff(f, 4, 4, 160, 4, star->width, star->height), 2);
    const int cx = 4 + star->width / 2, cy = kHeight - 1 - (4 + star->height / 2);
    Rgb middle = f.At(cx, cy);
    EXPECT_GT(middle.r + middle.g + middle.b, 300) << "the star is drawn";
}

// What the atlas takes, where it keeps it, and the cell a picture that went leaves to one of its size.
TEST_F(SdlFixture, TheSpriteAtlasTakesSmallPicturesOnceAndReusesTheCellsOfThoseThatWent) {
    gl::SpriteAtlas atlas;
    Vector2 offset, scale;
    struct Refused {
        const char* what;
        std::shared_ptr<Sprite> sprite;
    };
    auto noPixels = std::make_shared<Sprite>();
    noPixels->width = noPixels->height = 16;
    const Refused refused[] = {{"none", nullptr},
                               {"wider than it takes", Solid(gl::SpriteAtlas::kMaxSide + 1, 8, 1, 2, 3)},
                               {"without pixels", noPixels},
                               {"a camera's target", std::make_shared<RenderTexture>(32, 32)}};
    for (const Refused& r : refused)
        EXPECT_FALSE(atlas.Find(r.sprite, offset, scale)) << r.what;

    auto a = Solid(40, 30, 10, 20, 30), b = Solid(64, 64, 40, 50, 60);
    ASSERT_TRUE(atlas.Find(a, offset, scale));
    const Vector2 at = offset;
    const float size = static_cast<float>(atlas.size());
    EXPECT_FLOAT_EQ(scale.x, 40 / size);
    EXPECT_FLOAT_EQ(scale.y, 30 / size);
    ASSERT_TRUE(atlas.Find(b, offset, scale));
    EXPECT_NE(offset, at);
    ASSERT_TRUE(atlas.Find(a, offset, scale));
    EXPECT_EQ(offset, at) << "asked again, the same place";
    a->version++;
    ASSERT_TRUE(atlas.Find(a, offset, scale));
    EXPECT_EQ(offset, at) << "new pixels of the same size, in place";
    EXPECT_EQ(atlas.spriteCount(), 2u);
    const uint64_t generation = atlas.generation();

    a.reset();
    auto again = Solid(36, 28, 70, 80, 90);  // another picture, the same cell size
    ASSERT_TRUE(atlas.Find(again, offset, scale));
    EXPECT_EQ(offset, at);
    EXPECT_EQ(atlas.spriteCount(), 2u);
    EXPECT_EQ(atlas.generation(), generation);
}

}  // namespace
}  // namespace sdl_test
