#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "tests/support/WorldFixture.h"

namespace sdl_test {

struct Rgb {
    int r, g, b;
};

// A picture read back from the backend: RGBA, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgb At(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels of a box (top-left origin) that differ from another frame's by more than `tolerance`.
    int DiffCount(const Frame& other, int x0, int y0, int x1, int y1, int tolerance = 8) const;
    int CountWhere(int x0, int y0, int x1, int y1, bool (*pred)(Rgb)) const;
};

// One window for the whole suite (a GL context is slow to make); each test gets a fresh world.
class SdlFixture : public testing_support::WorldFixture {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    engine::SdlBackend& backend() { return *backend_; }
    Frame Render();

    static constexpr int kWidth = 312;
    static constexpr int kHeight = 672;
    static inline std::unique_ptr<engine::SdlBackend> backend_;
};

}  // namespace sdl_test
