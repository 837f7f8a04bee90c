/*
 * Runs the content checker over fixture folders, one good, one broken and one that doesn't exist,
 * and compares its counts and messages with what each should give. The good folder is also loaded
 * through Resources and SceneManager, to show that what passes the check really loads. Resource
 * roots and scene folders are static state, so tests that set them clear them at the end.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/WorldFixture.h"

namespace contenttest {
namespace {

std::filesystem::path Fixtures() {
    return CONTENT_FIXTURES;
}

class ContentCheckTest : public testing_support::WorldFixture {};

TEST_F(ContentCheckTest, GoodContentHasNoProblems) {
    // A marker root, never read for content: the check has to work on its own folders and leave
    // this setting as it found it, which is compared below.
    engine::Resources::SetRoots({"/somewhere/else"});
    auto report = engine::content::CheckAll(Fixtures() / "good");
    EXPECT_TRUE(report.ok()) << log().Dump();
    EXPECT_EQ(report.templates, 3);
    EXPECT_EQ(report.assets, 1);
    EXPECT_EQ(report.scenes, 1);
    EXPECT_EQ(report.resources, 3);
    EXPECT_EQ(engine::Resources::roots(), std::vector<std::filesystem::path>{"/somewhere/else"});
    engine::Resources::SetRoots({});
}

TEST_F(ContentCheckTest, GoodContentLoadsAsTheGameLoadsIt) {
    engine::Resources::SetRoots({Fixtures() / "good/Resources"});
    engine::SceneManager::SetSceneFolders({Fixtures() / "good/Scenes"});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    engine::GameObject* pet = world().Find("Game/World/Home/Pet");
    ASSERT_TRUE(pet);
    // The scene's reference must point at the very object placed in the world, not at another copy
    // of its template.
    EXPECT_EQ(world().Find("Game")->GetComponent<Kinds>()->obj.get(), pet);
    auto* kinds = pet->GetComponent<Kinds>();
    EXPECT_EQ(kinds->i, 5);
    EXPECT_EQ(kinds->mover->speed, 4);
    EXPECT_EQ(kinds->text->text, "Once upon a time\n");
    ASSERT_EQ(kinds->loot.size(), 1u);
    EXPECT_EQ(kinds->loot[0].item->name, "Ball");
    // Even a load that succeeds must not log a line.
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
    engine::Resources::SetRoots({});
    engine::SceneManager::SetSceneFolders({});
}

TEST_F(ContentCheckTest, EveryBrokenPieceIsReportedOnce) {
    auto report = engine::content::CheckAll(Fixtures() / "broken");
    // Fragments of the messages, without the leading folders, so the list holds wherever the
    // fixtures lie.
    const char* expected[] = {
        "Malformed.json: malformed JSON",
        "UnknownType.json: UnknownType: unknown component type 'Nope'",
        "UnknownField.json: UnknownField:Kinds.nope: unknown field 'nope' of Kinds",
        "Dangling.json: Dangling:Kinds.obj: no object 'Missing' in the template",
        "MissingNested.json: MissingNested/(child): no template 'Gone'",
        "MissingResource.json: MissingResource:Kinds.text: no TextAsset resource 'Texts/Nope'",
        "UnloadableRef.json: UnloadableRef:Kinds.tpl: Template 'Malformed' did not load",
        "BadAsset.asset.json: interval: expected an integer",
        "Main.json: Game:Kinds.obj: no object 'Nowhere' in the scene",
        "Ambiguous.json: reference 'Room/Twin' is ambiguous: more than one object at 'Room/Twin'",
    };
    std::string all;
    for (auto& p : report.problems)
        all += p + "\n";
    // The total and the single hit per fragment work together: the total catches a problem nobody
    // listed, and the hits catch one reported twice in place of another.
    EXPECT_EQ(report.problems.size(), std::size(expected)) << all;
    for (const char* fragment : expected) {
        int hits = 0;
        for (auto& p : report.problems)
            hits += p.find(fragment) != std::string::npos;
        EXPECT_EQ(hits, 1) << "'" << fragment << "' in\n" << all;
    }
    EXPECT_EQ(report.templates, 10);
    EXPECT_EQ(report.assets, 1);
    EXPECT_EQ(report.scenes, 1);
    // Each problem also goes to the log, as one line with this tag.
    EXPECT_EQ(log().Count("[Content]"), static_cast<int>(std::size(expected))) << log().Dump();
}

TEST_F(ContentCheckTest, AMissingResourcesFolderIsAProblemButNoScenesIsNot) {
    // CheckAll is given only the parent folder, so it reports the absent Resources and lets absent
    // scenes pass. Check, further down, is given both folders by name and reports each, hence two
    // problems.
    auto report = engine::content::CheckAll(Fixtures() / "nowhere");
    ASSERT_EQ(report.problems.size(), 1u) << log().Dump();
    EXPECT_TRUE(log().Contains("nowhere/Resources: not a folder")) << log().Dump();
    auto explicitScenes = engine::content::Check({Fixtures() / "nowhere"}, {Fixtures() / "noscenes"});
    EXPECT_EQ(explicitScenes.problems.size(), 2u) << "folders named outright must exist";
}

TEST(ContentCheck, DataFilesAreNotTakenForTemplates) {
    using engine::Json;
    EXPECT_TRUE(engine::content::LooksLikeTemplate(Json::parse(R"({"name": "Empty"})")));
    // An unknown key beside "components" doesn't disqualify a template; turning it away here would
    // keep the typo from being checked.
    EXPECT_TRUE(engine::content::LooksLikeTemplate(Json::parse(R"({"components": [], "typo": 1})")));
    // A "name" key alone isn't proof: this translation table has one too, and its other key marks
    // it as data.
    EXPECT_FALSE(engine::content::LooksLikeTemplate(Json::parse(R"({"name": "Name", "PLAY": "Jouer"})")));
    EXPECT_FALSE(engine::content::LooksLikeTemplate(Json::parse(R"([1, 2])")));
}

}  // namespace
}  // namespace contenttest
