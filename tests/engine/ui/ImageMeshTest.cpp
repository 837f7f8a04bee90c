/*
 * Builds image meshes without drawing them and checks their geometry: covered area, vertex
 * positions and texture coordinates. The fixture keeps one image and one mesh, which PopulateMesh
 * fills anew after each change of type, fill or size. Positions are relative to the centre of the
 * rect, so the 400 by 200 image runs from (-200, -100) to (200, 100).
 */
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::ui;
using engine::Vector2;

// Makes an opaque white sprite with four bytes per pixel. The meshes depend on its size and border
// only, so the pixels need no pattern.
std::shared_ptr<engine::Sprite> MakeSprite(int w, int h, engine::Vector4 border = engine::Vector4(0)) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->pixels.assign(static_cast<size_t>(w * h * 4), 255);
    s->border = border;
    return s;
}

// A 400x200 image, so areas read as fractions of 80000.
class ImageMesh : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        image = CreateImage("iTraining", root());
        image->rectTransform().SetSizeDelta({400, 200});
        image->SetSprite(MakeSprite(64, 32));
    }
    // Relies on PopulateMesh replacing what the mesh held. If it appended, the areas would add up
    // over the loop that calls this.
    float Area() {
        image->PopulateMesh(mesh);
        return mesh.Area();
    }
    Image* image = nullptr;
    UIMesh mesh;
};

TEST_F(ImageMesh, EveryFillMethodCoversItsFractionOfTheRect) {
    using M = Image::FillMethod;
    image->SetType(Image::Type::Filled);
    for (M method : {M::Horizontal, M::Vertical, M::Radial90, M::Radial180, M::Radial360})
        for (int origin = 0; origin < (method == M::Horizontal || method == M::Vertical ? 2 : 4); ++origin)
            for (bool clockwise : {true, false})
                for (float fill : {0.f, 0.1f, 0.25f, 0.5f, 0.8f, 1.f}) {
                    // All four settings are written on each pass, so no combination depends on the
                    // one before it.
                    image->SetFillMethod(method);
                    image->SetFillOrigin(origin);
                    image->SetFillClockwise(clockwise);
                    image->SetFillAmount(fill);
                    float area = Area();
                    // Radial sweeps are angular: equal to the fraction only where the sweep is symmetric.
                    bool exact = method == M::Horizontal || method == M::Vertical || fill == 0.f ||
                                 fill == 0.5f || fill == 1.f;
                    // In a 2:1 rect a 45 degree line from a corner does not halve the area: it
                    // cuts off a triangle of 200 * 200 / 2 = 20000 out of 80000. The half sweeps
                    // of the other radial methods are symmetric and stay exact.
                    if (method == M::Radial90 && fill == 0.5f) exact = false;
                    if (exact)
                        EXPECT_NEAR(area, 80000 * fill, 1.f)
                            << static_cast<int>(method) << " origin " << origin << " fill " << fill;
                    else
                        EXPECT_TRUE(area > 0 && area < 80000) << static_cast<int>(method) << " fill " << fill;
                }
}

TEST_F(ImageMesh, ARadialFillStartsAtItsOriginAndTurnsItsWay) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    image->SetFillAmount(0.25f);
    // From the top, a clockwise quarter turn covers the top-right quarter (in this 2:1 rect, by angle).
    image->SetFillClockwise(true);
    image->PopulateMesh(mesh);
    // The quarter right of the vertical centre line has no negative x; the small tolerance allows
    // for rounding. Turning the other way mirrors the condition.
    for (auto& v : mesh.vertices)
        EXPECT_GE(v.position.x, -1e-3f);
    image->SetFillClockwise(false);
    image->PopulateMesh(mesh);
    for (auto& v : mesh.vertices)
        EXPECT_LE(v.position.x, 1e-3f);
    // A quarter of the rect, 200 by 100.
    EXPECT_NEAR(mesh.Area(), 20000, 1);
    // Texture coordinates follow the positions over the rect.
    for (auto& v : mesh.vertices) {
        // The left edge at -200 maps to 0 and the right edge at 200 to 1, so a partial fill cuts
        // the texture off instead of squeezing it into the filled part.
        EXPECT_NEAR(v.uv.x, (v.position.x + 200) / 400, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y + 100) / 200, 1e-5f);
    }
}

TEST_F(ImageMesh, SlicedKeepsItsBordersAndPreserveAspectFitsTheSprite) {
    image->SetSprite(MakeSprite(64, 32, {8, 4, 8, 4}));
    image->SetType(Image::Type::Sliced);
    image->PopulateMesh(mesh);
    // Nine pieces, each of two triangles with three indices.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(mesh.Area(), 80000, 1);
    // The bottom-left corner piece keeps the border size and its part of the sprite.
    EXPECT_EQ(mesh.vertices[2].position, Vector2(-200 + 8, -100 + 4));
    // Vertex 2 is the inner corner of the first piece. Its coordinates come from the sprite's
    // size, 8 / 64 and 4 / 32, and not from the size of the rect.
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(8.f / 64, 4.f / 32));
    image->SetFillCenter(false);
    image->PopulateMesh(mesh);
    // The middle piece is 384 by 192, so 80000 - 73728 = 6272 remains for the frame.
    EXPECT_NEAR(mesh.Area(), 80000 - (400 - 16) * (200 - 8), 1);
    // Borders larger than the rect shrink with it.
    image->rectTransform().SetSizeDelta({8, 200});
    image->PopulateMesh(mesh);
    EXPECT_NEAR(mesh.Area(), 8 * 200 - 0, 1);

    image->rectTransform().SetSizeDelta({400, 400});
    image->SetType(Image::Type::Simple);
    image->SetPreserveAspect(true);
    image->PopulateMesh(mesh);
    // A 2:1 sprite in a square of 400 gets the full width and half the height, centred, so its
    // lower left corner is at y = -100 and not -200.
    EXPECT_NEAR(mesh.Area(), 400 * 200, 1);
    EXPECT_EQ(mesh.vertices[0].position, Vector2(-200, -100));

    RawImage* raw = CreateUIObject("ad", root())->AddComponent<RawImage>();
    raw->SetTexture(MakeSprite(10, 10));
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    raw->SetNativeSize();
    raw->PopulateMesh(mesh);
    // The UV rect shows the right half of a 10 by 10 texture, so the native size is 5 by 10 and
    // the first vertex starts at u = 0.5.
    EXPECT_EQ(raw->rectTransform().sizeDelta(), Vector2(5, 10));
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.5f, 0));
}

}  // namespace
