#include "engine/content/ContentCheck.h"
#include "tests/support/WorldFixture.h"

namespace {

using ShippedContent = testing_support::WorldFixture;

// Every template, asset and scene we ship loads, and every reference and resource it names resolves.
TEST_F(ShippedContent, LoadsAndResolvesEverything) {
    auto report = engine::content::CheckAll(MIRAFEN_CONTENT_DIR,
                                            {std::filesystem::path(MIRAFEN_GENERATED_DIR) / "Resources"});
    std::string problems;
    for (auto& p : report.problems)
        problems += p + "\n";
    EXPECT_TRUE(report.ok()) << problems;
}

}  // namespace
