/*
 * Runs one SDL backend for a whole test suite and gives each test a clean world, screen size and
 * content roots. SetUpTestSuite creates the window once, SetUp and TearDown wrap each test, and
 * Render turns the current world into a Frame whose pixels the counting helpers compare.
 */
#include "tests/engine/backend/sdl/SdlTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "tests/engine/backend/sdl/RenderScene.h"

namespace sdl_test {

// A pixel counts once if any channel is off by more than the tolerance: at 8, red 100 against 108
// is equal and 109 is not. The x1 and y1 edges are excluded.
int Frame::DiffCount(const Frame& other, int x0, int y0, int x1, int y1, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgb a = At(x, y), b = other.At(x, y);
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                std::abs(a.b - b.b) > tolerance)
                ++n;
        }
    return n;
}

int Frame::CountWhere(int x0, int y0, int x1, int y1, bool (*pred)(Rgb)) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(At(x, y))) ++n;
    return n;
}

void SdlFixture::SetUpTestSuite() {
    backend_ = std::make_unique<engine::SdlBackend>();
    engine::LaunchOptions o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    if (!backend_->Init(o)) {
        ADD_FAILURE() << "The SDL backend does not start under SDL_VIDEODRIVER="
                      << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "(unset)") << ": "
                      << backend_->error();
        // The error text is read before this reset. The null pointer left behind makes SetUp fail
        // each test with "no window".
        backend_.reset();
        return;
    }
    backend_->SetFrameCap(0);
}

void SdlFixture::TearDownTestSuite() {
    backend_.reset();
}

void SdlFixture::SetUp() {
    WorldFixture::SetUp();
    ASSERT_TRUE(backend_) << "no window";
    engine::Screen::SetSize(backend_->screenWidth(), backend_->screenHeight());
    UseProjectContent();
}

void SdlFixture::TearDown() {
    // Events left from a test must not reach the next one's world.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // TearDown also runs after a failed SetUp, when there may be no backend.
    if (backend_) backend_->SetInputSink(nullptr);
    WorldFixture::TearDown();
}

Frame SdlFixture::Render() {
    Frame f;
    backend_->Draw();
    EXPECT_TRUE(backend_->ReadPixels(f.rgba));
    f.width = backend_->screenWidth();
    f.height = backend_->screenHeight();
    // MIRAFEN_TEST_SHOTS=DIR keeps every rendered frame as a PNG, to look at what a test saw.
    if (const char* dir = std::getenv("MIRAFEN_TEST_SHOTS")) {
        // The counter runs on across tests in the process, so repeated renders do not overwrite
        // each other's files.
        static int n = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        backend_->SaveScreenshot(std::filesystem::path(dir) / (std::string(info ? info->name() : "frame") +
                                                               "-" + std::to_string(n++) + ".png"));
    }
    return f;
}

}  // namespace sdl_test
