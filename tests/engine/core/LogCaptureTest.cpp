#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/WorldFixture.h"

namespace {

// A test fails on an error line it never looked at, so a mistyped field or a missing resource cannot pass.
TEST(LogCaptureTest, AnErrorLineNobodyLookedAtFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::LogCapture capture;
            engine::Log::Error("[Content] Pet:Monster: levle is not a field");
        },
        "unexpected error line: [Content] Pet:Monster: levle is not a field");
}

TEST(LogCaptureTest, LinesTheTestAssertsOnOrWarningsPass) {
    testing_support::LogCapture capture;
    engine::Log::Error("[Content] missing template");
    engine::Log::Warning("a warning is not checked");
    EXPECT_TRUE(capture.Contains("missing template"));
}

}  // namespace
