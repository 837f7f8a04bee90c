// Counts every allocation made through operator new in this test program, to show that drawing a steady
// scene allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/content/SceneManager.h"
#include "tests/engine/backend/sdl/RenderScene.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

// The replaced operators pair malloc with free; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

// Every form is replaced, so whatever allocates (GL drivers included) meets a matching release.
namespace {
void* Allocate(std::size_t n, std::size_t align = 0) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (n == 0) n = 1;
    if (align > alignof(std::max_align_t)) return std::aligned_alloc(align, (n + align - 1) / align * align);
    return std::malloc(n);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = Allocate(n, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = Allocate(n, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace sdl_test {
namespace {

TEST_F(SdlFixture, DrawingASteadySceneAllocatesNothing) {
    LoadRenderScene();
    // Warm-up: meshes, pictures and texts are made, lists and buffers reach their size.
    for (int i = 0; i < 90; ++i) {
        Step(1);
        backend().Draw();
    }
    long during = 0;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        long before = g_allocations.load();
        backend().Draw();
        during += g_allocations.load() - before;
    }
    EXPECT_EQ(during, 0) << "allocations while drawing 60 frames";
    EXPECT_GT(backend().stats().drawCalls, 10);
}

// The game-sized stand-in: rigs, instanced mesh particles, a trail and a canvas of panels, stepped and
// drawn.
TEST_F(SdlFixture, SteppingAndDrawingTheBenchSceneAllocatesNothing) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("BenchScene"));
    // Long enough for the particle systems to reach their steady count.
    for (int i = 0; i < 240; ++i) {
        Step(1);
        backend().Draw();
    }
    long during = 0;
    for (int i = 0; i < 60; ++i) {
        long before = g_allocations.load();
        Step(1);
        backend().Draw();
        during += g_allocations.load() - before;
    }
    EXPECT_EQ(during, 0) << "allocations while stepping and drawing 60 frames";
    EXPECT_GT(backend().stats().drawCalls, 30);
}

}  // namespace
}  // namespace sdl_test
