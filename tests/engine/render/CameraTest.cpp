/*
 * Checks that the camera's conversions between screen, viewport and world space undo each other,
 * match its matrices and follow the lens, the viewport rect and the target texture. Most tests set
 * a screen size, place a camera with MakeCamera and compare projected points with values that can
 * be worked out by hand. The last two cover refused settings and the choice of the main camera.
 * The screen size is shared state outside any camera, so the fixture puts the default back after
 * each test.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSize.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::Vector3;

class CameraTest : public testing_support::WorldFixture {
protected:
    // The screen size is set through free functions, not through the world, so it has to be
    // restored by hand or the next test would start with this one's.
    void TearDown() override {
        engine::render::SetScreenSize(engine::render::kDefaultScreenWidth,
                                      engine::render::kDefaultScreenHeight);
        WorldFixture::TearDown();
    }
    // Each call adds another object to the same world, and earlier cameras stay alive. Angles are
    // in degrees; by default the camera sits at the origin looking along +z.
    Camera* MakeCamera(const std::string& name, const Vector3& pos = Vector3(0),
                       const Vector3& euler = Vector3(0)) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// Takes away from p - origin its part along the ray and measures what is left. From the origin
// along +z, the point (3, 4, 10) leaves (3, 4, 0), a distance of 5. The direction must have unit
// length. Points behind the origin count as on the line too, so callers check the side separately.
float DistanceToRay(const engine::Ray& r, const Vector3& p) {
    Vector3 d = p - r.origin;
    return glm::length(d - r.direction * glm::dot(d, r.direction));
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAcrossScreensAndLenses) {
    struct Case {
        int w, h;
        float fov;
        bool ortho;
    };
    const Case cases[] = {{1080, 2340, 60, false}, {1248, 2688, 40, false}, {640, 480, 90, false},
                          {2340, 1080, 25, false}, {1080, 2340, 60, true},  {800, 600, 60, true}};
    // Off the origin and turned about all three axes, so that a swapped axis or a wrong sign can't
    // cancel out.
    Camera* cam = MakeCamera("Cam", {3, 5, -10}, {20, 35, 5});
    for (const Case& c : cases) {
        engine::render::SetScreenSize(c.w, c.h);
        cam->SetFieldOfView(c.fov);
        cam->SetOrthographic(c.ortho);
        // Set in each case, though only the orthographic ones depend on it; the field of view
        // matters only to the others.
        cam->SetOrthographicSize(4);
        // The fractions 0 and 1 put points right on the screen's edges. The depths lie between the
        // default near and far planes, 0.3 and 1000.
        for (float fx : {0.f, 0.1f, 0.5f, 0.93f, 1.f})
            for (float fy : {0.f, 0.27f, 0.5f, 1.f})
                for (float depth : {0.5f, 7.f, 120.f}) {
                    Vector3 screen(fx * c.w, fy * c.h, depth);
                    Vector3 world = cam->ScreenToWorldPoint(screen);
                    Vector3 back = cam->WorldToScreenPoint(world);
                    SCOPED_TRACE(testing::Message()
                                 << c.w << "x" << c.h << " fov " << c.fov << " ortho " << c.ortho << " at "
                                 << screen.x << "," << screen.y << "," << depth);
                    EXPECT_NEAR(back.x, screen.x, 0.02f);
                    EXPECT_NEAR(back.y, screen.y, 0.02f);
                    // Float error grows with distance, so the tolerance does too: 0.0005 at depth
                    // 0.5 and 0.12 at depth 120.
                    EXPECT_NEAR(back.z, depth, 1e-3f * depth);
                    engine::Ray ray = cam->ScreenPointToRay(screen);
                    // The constant part keeps the bound from getting too tight at small depths.
                    EXPECT_LT(DistanceToRay(ray, world), 1e-3f * depth + 1e-4f);
                    // The distance above ignores direction, so this makes sure that the point lies
                    // ahead of the ray's start.
                    EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.f);
                }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraRightAndUpWithYFromTheBottom) {
    engine::render::SetScreenSize(1000, 2000);
    Camera* cam = MakeCamera("Cam", {1, 2, 3}, {0, 90, 0});  // looking along +x; right is -z
    cam->SetFieldOfView(90);
    const engine::Transform& t = cam->transform();
    Vector3 centre = cam->WorldToScreenPoint(t.position() + t.forward() * 10.f);
    // Straight ahead lands in the middle of the 1000 by 2000 screen, and z is the distance along
    // the view direction, not a 0 to 1 depth.
    EXPECT_NEAR(centre.x, 500, 1e-2);
    EXPECT_NEAR(centre.y, 1000, 1e-2);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // At 90 degrees the top edge is as far up as the point is ahead.
    Vector3 top = cam->WorldToScreenPoint(t.position() + t.forward() * 10.f + t.up() * 10.f);
    EXPECT_NEAR(top.y, 2000, 1e-2);
    Vector3 right = cam->WorldToScreenPoint(t.position() + t.forward() * 10.f + t.right() * 2.f);
    // The half width at distance 10 is 5, as the aspect is 0.5, so 2 units to the right come out
    // near x = 700. The check asks only for the side.
    EXPECT_GT(right.x, 500);
    EXPECT_NEAR(t.right().z, -1, 1e-5);
    engine::Ray centreRay = cam->ScreenPointToRay({500, 1000, 0});
    EXPECT_NEAR(glm::dot(centreRay.direction, Vector3(1, 0, 0)), 1, 1e-5);
    // The ray starts on the near plane, not at the camera: the camera is at x = 1 and looks along
    // +x.
    EXPECT_NEAR(centreRay.origin.x, 1 + cam->nearClipPlane(), 1e-5);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithThePointMaths) {
    engine::render::SetScreenSize(1080, 2340);
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera("Cam", {-4, 1, 2}, {10, -30, 0});
        cam->SetOrthographic(ortho);
        cam->SetNearClipPlane(0.5f);
        cam->SetFarClipPlane(200);
        // The view matrix stands on the right, so it is applied first. The product is taken after
        // all lens setters, as it won't follow later changes.
        engine::Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 screen : {Vector3(100, 2000, 3), Vector3(540, 1170, 50), Vector3(1000, 10, 150)}) {
            Vector3 world = cam->ScreenToWorldPoint(screen);
            engine::Vector4 clip = vp * engine::Vector4(world, 1);
            // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 below turns that
            // into the viewport's 0 to 1.
            Vector3 ndc = Vector3(clip) / clip.w;
            Vector3 viewport = cam->WorldToViewportPoint(world);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4) << ortho;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4) << ortho;
            // All three depths, 3, 50 and 150, lie strictly between the near plane at 0.5 and the
            // far plane at 200.
            EXPECT_GT(ndc.z, -1);
            EXPECT_LT(ndc.z, 1);
        }
        const engine::Transform& t = cam->transform();
        auto depthAt = [&](float d) {
            engine::Vector4 c = vp * engine::Vector4(t.position() + t.forward() * d, 1);
            return c.z / c.w;
        };
        // Depth follows the OpenGL range: -1 on the near plane and 1 on the far plane.
        EXPECT_NEAR(depthAt(0.5f), -1, 1e-4);
        EXPECT_NEAR(depthAt(200), 1, 1e-3);
    }
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelSpace) {
    engine::render::SetScreenSize(1000, 2000);
    Camera* cam = MakeCamera("Cam");
    cam->SetRect({0.5f, 0, 0.5f, 0.5f});
    engine::Rect p = cam->pixelRect();
    // The rect holds fractions of the screen: half of 1000 gives x and width 500, half of 2000
    // gives height 1000.
    EXPECT_EQ(p, engine::Rect(500, 0, 500, 1000));
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // Viewport coordinates are relative to the camera's own rect: (750 - 500) / 500 and 500 / 1000
    // are both 0.5. The depth passes through unchanged.
    Vector3 v = cam->ScreenToViewportPoint({750, 500, 4});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(v.z, 4);
    Vector3 s = cam->ViewportToScreenPoint({1, 1, 2});
    // The way back adds the rect's corner: 500 + 1 * 500 across and 0 + 1 * 1000 up.
    EXPECT_FLOAT_EQ(s.x, 1000);
    EXPECT_FLOAT_EQ(s.y, 1000);

    // A minimap camera draws into its texture, whatever the screen.
    cam->SetRect({0, 0, 1, 1});
    cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(256, 128));
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    // Half of 256 by 128: pixel positions now count in the texture, so its centre looks straight
    // along +z.
    engine::Ray centre = cam->ScreenPointToRay({128, 64, 0});
    EXPECT_NEAR(centre.direction.z, 1, 1e-6);
}

TEST_F(CameraTest, BadLensValuesAreLoggedAndKept) {
    Camera* cam = MakeCamera("Cam");
    cam->SetFieldOfView(0);
    // Comparisons with NaN are false, so a plain test for too small or too large would let it
    // through.
    cam->SetFieldOfView(std::nanf(""));
    cam->SetNearClipPlane(-1);
    // The far plane would lie in front of the near plane, which is still at 0.3 because -1 was
    // refused.
    cam->SetFarClipPlane(0.1f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000);
    EXPECT_EQ(log().Count("Camera"), 4);
    engine::render::SetScreenSize(0, 100);
    // One bad side refuses the whole size; the valid 100 isn't taken on its own.
    EXPECT_EQ(engine::render::ScreenWidth(), engine::render::kDefaultScreenWidth);
    EXPECT_TRUE(log().Contains("Screen: refused size 0x100"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    Camera* third = MakeCamera("Third");
    for (Camera* c : {first, second, third})
        c->gameObject().SetTag("MainCamera");
    // Untagged cameras don't count, even when created earlier; among the tagged ones the earliest
    // wins.
    EXPECT_EQ(Camera::main(), first);

    // Re-enabling keeps creation order.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);

    // An inactive object rules out its camera as a disabled component does, so only the third is
    // left.
    first->gameObject().SetActive(false);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), third);
    // Takes effect at once, with no Step() needed before the next query.
    engine::DestroyImmediate(&third->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), first);
    // The list holds the untagged camera and the first: the second is still disabled and the third
    // destroyed.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras()[0], untagged);
}

}  // namespace
