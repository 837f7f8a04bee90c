/*
 * Checks how resources are found in a stack of root folders and turned into text, templates,
 * configuration assets and sprites. The fixture makes three temporary folders and registers them
 * from lowest to highest priority; a test writes files into them and loads by a path without
 * extension. Roots and cache are static state of Resources, so the roots are reset after each
 * test, and a test that rewrites a file clears the cache before loading it again. The captured log
 * tells a quiet miss from a reported fault.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "engine/content/Resources.h"
#include "engine/content/ScriptableAsset.h"
#include "engine/content/Sprite.h"
#include "engine/content/Template.h"
#include "engine/content/TextAsset.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/WorldFixture.h"

namespace contenttest {
namespace {

using engine::Resources;
using engine::TextAsset;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing_support::MakeTempDir("mirafen-resources");
        shipped_ = dir_ / "shipped";
        generated_ = dir_ / "generated";
        overlay_ = dir_ / "overlay";
        for (auto& d : {shipped_, generated_, overlay_})
            std::filesystem::create_directories(d);
        // The order is the priority: overlay beats generated, which beats shipped.
        Resources::SetRoots({shipped_, generated_, overlay_});
    }
    void TearDown() override {
        // Resources lets go of the folders before they are deleted, so it is not left with roots
        // that no longer exist.
        Resources::SetRoots({});
        std::filesystem::remove_all(dir_);
    }
    std::string Text(std::string_view path) {
        auto t = Resources::Load<TextAsset>(path);
        // Turns a failed load into a visible text, so a missing file shows up as a mismatch and
        // not as a null dereference.
        return t ? t->text : "<none>";
    }

    // Being a member, the capture is in place before SetUp runs and stays until after TearDown.
    testing_support::LogCapture log_;
    std::filesystem::path dir_, shipped_, generated_, overlay_;
};

TEST_F(ResourcesTest, ALaterRootWinsAndEarlierRootsFillTheRest) {
    WriteFile(shipped_ / "I18n/EN.json", "shipped");
    WriteFile(generated_ / "I18n/EN.json", "generated");
    WriteFile(overlay_ / "I18n/EN.json", "overlay");
    WriteFile(shipped_ / "I18n/FR.json", "shipped FR");
    WriteFile(generated_ / "Sounds/Beep.txt", "generated beep");
    // EN exists in all three roots and comes from the last; FR and Beep each exist in one root,
    // and the search falls back to it.
    EXPECT_EQ(Text("I18n/EN"), "overlay");
    EXPECT_EQ(Text("I18n/FR"), "shipped FR");
    EXPECT_EQ(Text("Sounds/Beep"), "generated beep");
    EXPECT_EQ(Resources::Resolve<TextAsset>("I18n/FR"), shipped_ / "I18n/FR.json");
    EXPECT_FALSE(log_.AnyAtLeast(engine::LogLevel::Warning)) << log_.Dump();
}

TEST_F(ResourcesTest, TheFirstExtensionWinsWithinARoot) {
    WriteFile(shipped_ / "Data.txt", "txt");
    WriteFile(shipped_ / "Data.json", "json");
    // The .json file is taken although the .txt file was written first, so the order of extensions
    // decides, not the order of creation.
    EXPECT_EQ(Text("Data"), "json");
}

TEST_F(ResourcesTest, LoadAllIsInNameOrderWithTheLaterDuplicateWinning) {
    WriteFile(shipped_ / "I18n/FR.json", "shipped FR");
    WriteFile(shipped_ / "I18n/EN.json", "shipped EN");
    WriteFile(overlay_ / "I18n/EN.json", "overlay EN");
    WriteFile(generated_ / "I18n/DE.txt", "generated DE");
    WriteFile(shipped_ / "I18n/Config.asset.json", R"({"type": "OtherConfig"})");
    WriteFile(shipped_ / "I18n/Nested/IT.json", "not directly in the folder");
    std::vector<std::string> seen;
    for (auto& t : Resources::LoadAll<TextAsset>("I18n"))
        seen.push_back(t->name + "=" + t->text);
    // Names are sorted across roots and extensions, so DE.txt from the second root comes first. EN
    // appears once, with the overlay's text. The .asset.json file does not count as text, and the
    // nested folder is not entered.
    EXPECT_EQ(seen, (std::vector<std::string>{"DE=generated DE", "EN=overlay EN", "FR=shipped FR"}));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Empty").empty());
}

TEST_F(ResourcesTest, LoadsAreCachedAndAbsentPathsAreQuiet) {
    WriteFile(shipped_ / "A.txt", "a");
    auto first = Resources::Load<TextAsset>("A");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "A");
    EXPECT_EQ(first->path, "A");
    // The leading slash is ignored and the cached object itself comes back: comparing shared
    // pointers tests identity, not content.
    EXPECT_EQ(Resources::Load<TextAsset>("/A"), first);
    Resources::ClearCache();
    // `first` still holds the old object, so its address cannot be reused and a different pointer
    // proves a new load.
    EXPECT_NE(Resources::Load<TextAsset>("A"), first);
    EXPECT_EQ(Resources::Load<TextAsset>("Nope"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
    EXPECT_TRUE(log_.lines().empty()) << log_.Dump();
}

TEST_F(ResourcesTest, ATemplateThatContainsItselfIsReportedNotFollowed) {
    WriteFile(shipped_ / "Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    auto t = Resources::Load<engine::Template>("Loop");
    ASSERT_TRUE(t);
    // The inner instance is dropped and only the outer object is counted; the load ends there and
    // does not recurse.
    EXPECT_EQ(t->objectCount(), 1u);
    EXPECT_TRUE(log_.Contains("Template 'Loop' includes itself (circular reference)")) << log_.Dump();
    EXPECT_TRUE(log_.Contains("the instance is left out")) << log_.Dump();
}

TEST_F(ResourcesTest, ConfigurationAssetsLoadByTheirTypeAsOneInstance) {
    WriteFile(shipped_ / "Notes.txt", "notes");
    WriteFile(shipped_ / "MFConfig.asset.json", R"({
        "type": "TestConfig", "gameId": "g-1", "sound": true, "element": "Fire",
        "notes": "Notes", "samples": ["A", "B"]
    })");
    // The "type" in the file selects the class to build, and the type asked for must fit it.
    auto config = Resources::Load<TestConfig>("MFConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->gameId, "g-1");
    EXPECT_TRUE(config->sound);
    // Not given in the file, so the default stays.
    EXPECT_EQ(config->interval, 20);
    EXPECT_EQ(config->element, Element::Fire);
    ASSERT_TRUE(config->notes);
    EXPECT_EQ(config->notes->text, "notes");
    EXPECT_EQ(config->samples, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(config->typeName(), "TestConfig");
    // Asking by the base type finds the same instance, so both kinds of caller share one object.
    EXPECT_EQ(Resources::Load<engine::ScriptableAsset>("MFConfig"), config);
    // Not a template: the ".asset.json" file is not a ".json" resource.
    EXPECT_EQ(Resources::Load<engine::Template>("MFConfig"), nullptr);
    EXPECT_TRUE(log_.lines().empty()) << log_.Dump();
}

TEST_F(ResourcesTest, BrokenAssetsAreReportedOnce) {
    struct Case {
        const char* text;
        const char* logged;
        bool loads;
    };
    // `loads` separates two kinds of fault. Without a usable object or type nothing can be built
    // and the result is null; a fault in one field is logged, that field keeps its default and the
    // asset still loads.
    const Case cases[] = {
        {R"({"type": "Nope"})", "unknown asset type 'Nope'", false},
        {R"({"gameId": "x"})", "a configuration asset is an object with a \"type\"", false},
        {R"({"type": "TestConfig", "gameid": "x"})", "gameid: unknown field 'gameid' of TestConfig", true},
        {R"({"type": "TestConfig", "interval": "often"})", "interval: expected an integer, got \"often\"",
         true},
        {R"({"type": "TestConfig", "notes": "Missing"})", "notes: no TextAsset resource 'Missing'", true},
        {R"({"type": "TestConfig", )", "malformed JSON", false},
    };
    for (const Case& c : cases) {
        // Every case reuses one file name, so the result of the case before has to leave the cache
        // first.
        Resources::ClearCache();
        log_.Clear();
        WriteFile(shipped_ / "Config.asset.json", c.text);
        auto config = Resources::Load<TestConfig>("Config");
        EXPECT_EQ(config != nullptr, c.loads) << c.text;
        if (config) {
            // Holds for each case that loads: the interval is either absent from the text or
            // refused.
            EXPECT_EQ(config->interval, 20);
        }
        EXPECT_EQ(log_.lines().size(), 1u) << c.text << "\n" << log_.Dump();
        EXPECT_TRUE(log_.Contains(c.logged)) << c.text << "\n" << log_.Dump();
        EXPECT_TRUE(log_.Contains("Config.asset.json")) << log_.Dump();
    }
    Resources::ClearCache();
    log_.Clear();
    // The file itself is valid but of another type: loading it as TestConfig gives null and a log
    // line, while loading by the base type succeeds.
    WriteFile(shipped_ / "Config.asset.json", R"({"type": "OtherConfig", "value": 3})");
    EXPECT_EQ(Resources::Load<TestConfig>("Config"), nullptr);
    EXPECT_TRUE(log_.Contains("is a OtherConfig, not a TestConfig")) << log_.Dump();
    EXPECT_EQ(
        std::dynamic_pointer_cast<OtherConfig>(Resources::Load<engine::ScriptableAsset>("Config"))->value, 3);
}

TEST_F(ResourcesTest, SpritesLoadFromPngWithAnOptionalSidecar) {
    // 2 x 3 pixels, each a distinct colour, top row first.
    std::vector<uint8_t> pixels;
    // Pixel 2 is {80, 253, 7, 102}. Alpha stays below 255 throughout, so a loader that dropped it
    // or multiplied it into the colours would fail the exact comparison.
    for (int i = 0; i < 6; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(100 + i)});
    // stbi_write_png creates no folders, so this one must exist first. Its last argument is the
    // row stride in bytes: 2 pixels of 4 channels make 8.
    std::filesystem::create_directories(generated_ / "Sprites");
    ASSERT_TRUE(
        stbi_write_png((generated_ / "Sprites/Icon.png").string().c_str(), 2, 3, 4, pixels.data(), 8));
    WriteFile(generated_ / "Sprites/Icon.sprite.json", R"({"pivot": [0, 1], "border": [1, 2, 3, 4]})");
    auto sprite = Resources::Load<engine::Sprite>("Sprites/Icon");
    ASSERT_TRUE(sprite) << log_.Dump();
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 3);
    EXPECT_EQ(sprite->pixels, pixels);
    EXPECT_EQ(sprite->pivot, engine::Vector2(0, 1));
    EXPECT_EQ(sprite->border, engine::Vector4(1, 2, 3, 4));
    EXPECT_GT(sprite->version, 0u);
    EXPECT_EQ(sprite->name, "Icon");

    WriteFile(shipped_ / "Sprites/Broken.png", "not a png");
    EXPECT_EQ(Resources::Load<engine::Sprite>("Sprites/Broken"), nullptr);
    EXPECT_EQ(log_.lines().size(), 1u) << log_.Dump();
    EXPECT_TRUE(log_.Contains("Broken.png: not a readable PNG")) << log_.Dump();
}

// A sprite from a PNG can leave its pixels to a backend's copy and read them back from the file; one made in
// memory keeps them; a file that changed or went leaves the sprite blank, logged once.
TEST_F(ResourcesTest, ReleasedSpritePixelsAreReadAgainFromTheirFile) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 60), 9, uint8_t(200 - i), 255});
    const auto file = generated_ / "Sprites/Dot.png";
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* what;
        int widthAfter;  // -1: the file stays as it was; 0: the file is gone when the pixels are asked for
        // The result expected both from EnsurePixels and from hasPicture after it.
        bool readAgain;
    };
    for (Case c : {Case{"same file", -1, true}, Case{"other size", 4, false}, Case{"file gone", 0, false}}) {
        SCOPED_TRACE(c.what);
        // An earlier round may have removed or replaced the file, so each round writes the
        // original again and clears the cache to get a newly loaded sprite.
        ASSERT_TRUE(stbi_write_png(file.string().c_str(), 2, 2, 4, pixels.data(), 8));
        Resources::ClearCache();
        auto sprite = Resources::Load<engine::Sprite>("Sprites/Dot");
        ASSERT_TRUE(sprite) << log_.Dump();
        sprite->ReleasePixels();
        EXPECT_FALSE(sprite->pixelsHeld());
        EXPECT_TRUE(sprite->pixels.empty());
        // The bytes are gone, yet the sprite still counts as having a picture until reading it
        // back has failed.
        EXPECT_TRUE(sprite->hasPicture());
        if (c.widthAfter >= 0) std::filesystem::remove(file);
        if (c.widthAfter > 0) {
            // For width 4 this is 4 * 2 * 4 = 32 bytes of valid image; only the size differs from
            // what the sprite remembers.
            std::vector<uint8_t> other(static_cast<size_t>(c.widthAfter) * 2 * 4, 128);
            ASSERT_TRUE(
                stbi_write_png(file.string().c_str(), c.widthAfter, 2, 4, other.data(), c.widthAfter * 4));
        }
        EXPECT_EQ(sprite->EnsurePixels(), c.readAgain);
        // The second call must repeat the answer without logging again, which the count of one
        // line below relies on.
        EXPECT_EQ(sprite->EnsurePixels(), c.readAgain) << "asked twice";
        EXPECT_EQ(sprite->hasPicture(), c.readAgain);
        if (c.readAgain) {
            EXPECT_EQ(sprite->pixels, pixels);
            EXPECT_TRUE(log_.lines().empty()) << log_.Dump();
        } else {
            EXPECT_EQ(log_.Count("cannot be read again"), 1) << log_.Dump();
            EXPECT_EQ(log_.lines().size(), 1u) << log_.Dump();
            // The capture serves all rounds, so it is emptied for the next count.
            log_.Clear();
        }
    }

    engine::Sprite inMemory;
    inMemory.width = inMemory.height = 2;
    inMemory.pixels = pixels;
    // No file stands behind this sprite, so a release must change nothing: its 16 bytes could not
    // be fetched again.
    inMemory.ReleasePixels();
    EXPECT_TRUE(inMemory.pixelsHeld());
    EXPECT_EQ(inMemory.pixels, pixels);
}

}  // namespace
}  // namespace contenttest
