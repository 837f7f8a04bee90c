#pragma once

#include <filesystem>
#include <string>

#include "tests/support/WorldFixture.h"

namespace testing_support {

// A fresh world over the shipped and generated resources, as a developer build in English on the default
// screen, with a private overlay root a test can write resources into.
class ContentFixture : public WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The resource roots: shipped content, generated content, then the overlay once written (a later root
    // wins).
    void UseRoots();
    // Writes a resource file under a private overlay root, which is added as the last root.
    void WriteResource(const std::string& relativePath, const std::string& text);
    const std::filesystem::path& overlay() const { return overlay_; }

    static std::filesystem::path SourceDir();
    static std::filesystem::path BinaryDir();

private:
    std::filesystem::path overlay_;
    bool overlayInRoots_ = false;
};

}  // namespace testing_support
