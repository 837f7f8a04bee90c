/*
 * Checks how a resource registered from code behaves beside a file at the same path: it is built
 * on first load, wins over the file, and is still the same object after the roots and unused
 * resources are gone. The roots are shared static state, so the fixture sets them before each test
 * and empties them afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "tests/support/WorldFixture.h"

namespace typestest {
namespace {

using engine::Resources;
using engine::TextAsset;

class BuiltinResourceTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        std::filesystem::create_directories(tempDir() / "Builtin");
        // Different text at the built-in's path, so the loaded text tells which of the two won.
        std::ofstream(tempDir() / "Builtin/Greeting.txt") << "from a file";
        Resources::SetRoots({tempDir()});
    }
    void TearDown() override {
        Resources::SetRoots({});
        WorldFixture::TearDown();
    }
};

TEST_F(BuiltinResourceTest, ABuiltinIsMadeOnceWinsOverFilesAndOutlivesTheCache) {
    // Built-ins live for the process, so the counter must too.
    auto made = std::make_shared<int>(0);
    Resources::RegisterBuiltin<TextAsset>("Builtin/Greeting", [made] {
        ++*made;
        auto t = std::make_shared<TextAsset>();
        t->text = "built in";
        return t;
    });
    // Registering does not run the factory; the count rises on the first load.
    EXPECT_EQ(*made, 0);
    EXPECT_TRUE(Resources::Exists<TextAsset>("Builtin/Greeting"));
    auto first = Resources::Load<TextAsset>("Builtin/Greeting");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "built in");
    EXPECT_EQ(first->path, "Builtin/Greeting");
    EXPECT_EQ(first->name, "Greeting");
    Resources::SetRoots({});
    Resources::UnloadUnused();
    // Slashes at either end of the path are ignored, and the pointer match shows that no second
    // object was made.
    EXPECT_EQ(Resources::Load<TextAsset>("/Builtin/Greeting/"), first);
    EXPECT_EQ(*made, 1);
    // Another type at the same path is not the built-in.
    EXPECT_FALSE(Resources::Exists(typeid(int), "Builtin/Greeting"));
    EXPECT_FALSE(Resources::Exists<TextAsset>("Builtin/Other"));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Builtin").empty());
}

}  // namespace
}  // namespace typestest
