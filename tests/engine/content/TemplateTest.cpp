/*
 * Checks what template and scene files turn into: objects with their components, nested templates
 * with overrides, log lines for faulty files, edits to a loaded template and the replacement of a
 * scene. A test writes JSON below a temporary root, loads it through Resources, instantiates it
 * and follows references between the live components. Paths in a template start at its own root
 * object, while paths in a scene start with the name of a root. Resource roots, scene folders and
 * the cache are static state: the fixture sets and resets the first two, and a test that rewrites
 * a file clears the cache itself.
 */
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/WorldFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Resources;
using engine::Template;

class TemplateTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root_ = tempDir() / "Resources";
        // The root is registered before it holds a file; tests write into it afterwards, and loads
        // find the files then.
        Resources::SetRoots({root_});
        engine::SceneManager::SetSceneFolders({tempDir() / "Scenes"});
    }
    void TearDown() override {
        // Both settings are static and would outlive the test, still naming its temporary folder.
        Resources::SetRoots({});
        engine::SceneManager::SetSceneFolders({});
        WorldFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        // Adds the extension, so Write and Load take the same resource path.
        WriteFile(root_ / (path + ".json"), text);
    }
    std::shared_ptr<Template> Load(const std::string& path) { return Resources::Load<Template>(path); }
    static GameObject& Child(GameObject& go, std::string_view path) {
        engine::Transform* t = go.transform().Find(path);
        // A reference cannot be null, so a missing child throws with its path in the message, and
        // the test framework reports that as a failure.
        if (!t) throw std::runtime_error("no child " + std::string(path));
        return t->gameObject();
    }

    std::filesystem::path root_;
};

// "Pet": a Kinds whose references point inside the pet, over a Leaf with a Mover.
const char* kPet = R"({
    "name": "Pet", "tag": "Monster", "layer": 9,
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Kinds", "i": 1, "obj": "Leaf", "mover": "Leaf", "tr": "."}],
    "children": [
        {"name": "Leaf", "active": false, "components": [{"type": "Mover", "speed": 1}]}
    ]
})";

TEST_F(TemplateTest, ObjectsCarryTheirPropertiesAndComponents) {
    Write("Pet", kPet);
    auto pet = Load("Pet");
    ASSERT_TRUE(pet) << log().Dump();
    // The inactive Leaf counts as well.
    EXPECT_EQ(pet->objectCount(), 2u);
    GameObject* go = engine::Instantiate(pet);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "Pet");
    EXPECT_EQ(go->tag(), "Monster");
    EXPECT_EQ(go->layer(), 9);
    EXPECT_EQ(go->transform().localPosition(), engine::Vector3(1, 2, 3));
    // The angle comes back through a quaternion, so it gets a tolerance; position and scale are
    // compared exactly.
    EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(go->transform().localScale(), engine::Vector3(2));
    GameObject& leaf = Child(*go, "Leaf");
    EXPECT_FALSE(leaf.activeSelf());
    auto* kinds = go->GetComponent<Kinds>();
    // "Leaf" serves two fields: `obj` takes the object, `mover` the Mover on it. "." is the root
    // itself.
    EXPECT_EQ(kinds->obj.get(), &leaf);
    EXPECT_EQ(kinds->mover.get(), leaf.GetComponent<Mover>());
    EXPECT_EQ(kinds->tr, &go->transform());
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
}

TEST_F(TemplateTest, NestedInstancesTakeOverridesAndKeepTheirOwnReferences) {
    Write("Pet", kPet);
    // In an override key the part before the colon is an object path inside the instance, and no
    // colon means the instance's root. Keys use the names the nested template gives, so
    // "Leaf:Mover.speed" works although "Leaf:name" renames that object in the same set. Home's
    // own references use the new name, "A/Tip".
    Write("Home", R"({
        "name": "Home",
        "components": [{"type": "Kinds", "mover": "A/Tip", "objs": ["A", "B/Leaf"]}],
        "children": [
            {"template": "Pet", "name": "A", "transform": {"position": [5, 0, 0]},
             "overrides": {"Kinds.i": 5, "Kinds.stats.hp": 3, "Leaf:Mover.speed": 9, "Leaf:active": true,
                           "Kinds.obj": "B", "Leaf:name": "Tip"}},
            {"template": "Pet", "name": "B", "components": [{"type": "Mover", "speed": 4}],
             "children": [{"name": "Extra"}]}
        ]
    })");
    // Overrides two levels deep: these paths start at Home and reach into the pets it contains.
    Write("Street", R"({
        "name": "Street",
        "children": [{"template": "Home", "overrides": {"A:Kinds.i": 7, "B/Leaf:Mover.speed": 2}}]
    })");
    GameObject* home = engine::Instantiate(Load("Home"));
    ASSERT_TRUE(home) << log().Dump();
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
    GameObject& a = Child(*home, "A");
    GameObject& b = Child(*home, "B");
    auto* ak = a.GetComponent<Kinds>();
    auto* bk = b.GetComponent<Kinds>();
    EXPECT_EQ(ak->i, 5);
    EXPECT_EQ(ak->stats.hp, 3);
    // Only hp is overridden in the nested record; speed keeps its default.
    EXPECT_EQ(ak->stats.speed, 1.5f);
    // B comes from the same cached template as A, so the value 1 shows that A's overrides do not
    // write into the template.
    EXPECT_EQ(bk->i, 1);
    EXPECT_EQ(a.transform().localPosition(), engine::Vector3(5, 0, 0));
    // B gives no transform of its own and keeps the template's, whereas A replaces the position.
    EXPECT_EQ(b.transform().localPosition(), engine::Vector3(1, 2, 3));
    // The override renamed A's leaf and activated it; B's stays as the template made it.
    GameObject& tip = Child(a, "Tip");
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_EQ(tip.GetComponent<Mover>()->speed, 9);
    GameObject& bLeaf = Child(b, "Leaf");
    EXPECT_FALSE(bLeaf.activeSelf());
    EXPECT_EQ(bLeaf.GetComponent<Mover>()->speed, 1);
    // Each instance's own references stay inside it; the override's reference is written in Home's terms.
    EXPECT_EQ(ak->mover.get(), tip.GetComponent<Mover>());
    EXPECT_EQ(bk->mover.get(), bLeaf.GetComponent<Mover>());
    // The path "B" is looked up from Home, where the override is written; A has no child of that
    // name.
    EXPECT_EQ(ak->obj.get(), &b);
    EXPECT_EQ(bk->obj.get(), &bLeaf);
    // Home's own references reach into its instances, by the names overrides give.
    auto* hk = home->GetComponent<Kinds>();
    EXPECT_EQ(hk->mover.get(), tip.GetComponent<Mover>());
    ASSERT_EQ(hk->objs.size(), 2u);
    EXPECT_EQ(hk->objs[0].get(), &a);
    EXPECT_EQ(hk->objs[1].get(), &bLeaf);
    // Additions to an instance come after what the template has.
    EXPECT_EQ(b.GetComponent<Mover>()->speed, 4);
    // The template's Leaf stays at index 0 and the added object follows at index 1.
    ASSERT_EQ(b.transform().childCount(), 2);
    EXPECT_EQ(b.transform().GetChild(1)->gameObject().name(), "Extra");

    GameObject* street = engine::Instantiate(Load("Street"));
    ASSERT_TRUE(street) << log().Dump();
    GameObject& streetHome = Child(*street, "Home");
    // The outer override wins: Street's 7 replaces the 5 that Home sets on the same field.
    EXPECT_EQ(Child(streetHome, "A").GetComponent<Kinds>()->i, 7);
    EXPECT_EQ(Child(streetHome, "B/Leaf").GetComponent<Mover>()->speed, 2);
    // Street does not mention this field, so the 9 set in Home still holds.
    EXPECT_EQ(Child(streetHome, "A/Tip").GetComponent<Mover>()->speed, 9);
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
}

TEST_F(TemplateTest, AReferenceToABaseTypeAcceptsADerivedComponent) {
    // The referenced object carries a Mover ahead of the DerivedThing, so the lookup has to go by
    // type and cannot take the first component it meets.
    Write("Things", R"({
        "name": "Things",
        "components": [{"type": "NeedsBase", "thing": "Derived"}],
        "children": [{"name": "Derived", "components": [{"type": "Mover"}, {"type": "DerivedThing", "baseValue": 8}]}]
    })");
    GameObject* go = engine::Instantiate(Load("Things"));
    ASSERT_TRUE(go);
    auto* derived = Child(*go, "Derived").GetComponent<DerivedThing>();
    EXPECT_EQ(go->GetComponent<NeedsBase>()->thing.get(), derived);
    EXPECT_EQ(derived->baseValue, 8);
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
}

TEST_F(TemplateTest, ProblemsAreReportedOnceAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* components;  // Root's component list
        const char* logged;
    };
    // Each row has one fault beside a Kinds with i = 3, which shows later that the rest was kept.
    // In "objs[1]" the index counts from zero: "Nowhere" is the second of three elements.
    // References inside a template may not begin with a slash, as the last row shows.
    const Case cases[] = {
        {"unknown type", R"([{"type": "Nope"}, {"type": "Kinds", "i": 3}])",
         "Root: unknown component type 'Nope'"},
        {"unknown field", R"([{"type": "Kinds", "nope": 1, "i": 3}])",
         "Root:Kinds.nope: unknown field 'nope' of Kinds"},
        {"bad value", R"([{"type": "Kinds", "i": 3, "f": "fast"}])",
         "Root:Kinds.f: expected a number, got \"fast\""},
        {"dangling reference", R"([{"type": "Kinds", "i": 3, "obj": "Leaf/Missing"}])",
         "Root:Kinds.obj: no object 'Leaf/Missing' in the template"},
        {"wrong component", R"([{"type": "Kinds", "i": 3, "mover": "Plain"}])",
         "Root:Kinds.mover: object 'Plain' has no Mover"},
        {"bad list element", R"([{"type": "Kinds", "i": 3, "objs": ["Leaf", "Nowhere", "Plain"]}])",
         "Root:Kinds.objs[1]: no object 'Nowhere' in the template"},
        {"bad enum", R"([{"type": "Kinds", "i": 3, "e": "Air"}])", "Root:Kinds.e: unknown Element 'Air'"},
        {"missing resource", R"([{"type": "Kinds", "i": 3, "text": "Nope"}])",
         "Root:Kinds.text: no TextAsset resource 'Nope'"},
        {"scene path", R"([{"type": "Kinds", "i": 3, "obj": "/Root"}])", "without a leading '/'"},
    };
    for (const Case& c : cases) {
        log().Clear();
        // The same file name is rewritten in each round, and a cached template would hide the new
        // text.
        Resources::ClearCache();
        // Both children are there for the references: Leaf has a Mover, and Plain has none, which
        // the "wrong component" row needs.
        Write("Broken", std::string(R"({"name": "Root", "components": )") + c.components + R"(,
            "children": [{"name": "Leaf", "components": [{"type": "Mover"}]}, {"name": "Plain"}]})");
        auto t = Load("Broken");
        ASSERT_TRUE(t) << c.name;
        // Counted before Instantiate, so the fault has to be found and logged while the template
        // loads.
        EXPECT_EQ(log().lines().size(), 1u) << c.name << "\n" << log().Dump();
        EXPECT_TRUE(log().Contains(c.logged)) << c.name << ": expected '" << c.logged << "' in\n"
                                              << log().Dump();
        EXPECT_TRUE(log().Contains("Broken.json: ")) << log().Dump();
        GameObject* go = engine::Instantiate(t);
        ASSERT_TRUE(go) << c.name;
        EXPECT_EQ(go->GetComponent<Kinds>()->i, 3) << c.name;
        EXPECT_TRUE(go->transform().Find("Leaf")->gameObject().GetComponent<Mover>()) << c.name;
        // Removed at once, so the next round does not start with this Root still in the world.
        engine::DestroyImmediate(go);
    }
}

TEST_F(TemplateTest, BrokenFilesAndMissingNestedTemplatesAreSurvived) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
        // Counts what survives, the root included. "missing nested" leaves Root and Kept, which is
        // 2; "bad override" leaves Root, Leafy and Leaf, which is 3, because only the override is
        // dropped and not the instance.
        int objects;  // -1: the template does not load
    };
    const Case cases[] = {
        {"malformed", R"({"name": "Root", "children": [)",
         "Broken.json: malformed JSON: parse error at line 1", -1},
        {"not an object", R"([1, 2])", "a template is one object", -1},
        {"missing nested",
         R"({"name": "Root", "children": [{"template": "Nope", "name": "Gone"}, {"name": "Kept"}]})",
         "Root/Gone: no template 'Nope'; the instance is left out", 2},
        {"broken nested", R"({"name": "Root", "children": [{"template": "Malformed"}, {"name": "Kept"}]})",
         "template 'Malformed' did not load", 2},
        {"unknown key", R"({"name": "Root", "childs": []})", "Root: unknown key 'childs'", 1},
        {"bad override",
         R"({"name": "Root", "children": [{"template": "Leafy", "overrides": {"Nope:Mover.speed": 2}}]})",
         "override \"Nope:Mover.speed\": no object 'Nope' in the instance", 3},
        {"override of a missing component",
         R"({"name": "Root", "children": [{"template": "Leafy", "overrides": {"Leaf:Kinds.i": 2}}]})",
         "no Kinds on 'Leaf'", 3},
        {"bad transform", R"({"name": "Root", "transform": {"position": [1, 2]}})",
         "Root:transform.position: expected [x, y, z]", 1},
        {"asset in a template file", R"({"type": "TestConfig"})", "has a \"type\" like a configuration asset",
         -1},
    };
    // Two nested templates the rows refer to: one that does not parse, and one with a child for
    // overrides to aim at. Only "Broken" changes between rounds.
    Write("Malformed", "{");
    Write("Leafy", R"({"name": "Leafy", "children": [{"name": "Leaf", "components": [{"type": "Mover"}]}]})");
    for (const Case& c : cases) {
        Resources::ClearCache();
        Write("Broken", c.text);
        log().Clear();
        auto t = Load("Broken");
        EXPECT_TRUE(log().Contains(c.logged)) << c.name << ": expected '" << c.logged << "' in\n"
                                              << log().Dump();
        if (c.objects < 0) {
            EXPECT_FALSE(t) << c.name;
            // The count of one line is asked only of files that do not load at all; for the others
            // the expected message is enough.
            EXPECT_EQ(log().lines().size(), 1u) << c.name << "\n" << log().Dump();
            continue;
        }
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->objectCount(), static_cast<size_t>(c.objects)) << c.name;
        // Whatever is left after the fault must still be usable.
        EXPECT_TRUE(engine::Instantiate(t)) << c.name;
    }
}

TEST_F(TemplateTest, FieldsOfATemplateCanBeReadAndChangedForLaterInstances) {
    Write("Pet", kPet);
    auto pet = Load("Pet");
    EXPECT_EQ(pet->GetField("Kinds.i"), Json(1));
    // The file says 1, but the field is a float, so its canonical text is "1.0".
    EXPECT_EQ(pet->GetField("Leaf:Mover.speed").dump(), "1.0");
    // The template does not set this field, so the answer is null and not the component's default.
    EXPECT_TRUE(pet->GetField("Kinds.f").is_null());
    // Made before the edits, to show further down that a live object does not follow later changes
    // to its template.
    GameObject* before = engine::Instantiate(pet);
    ASSERT_TRUE(pet->SetField("Kinds.i", 12));
    ASSERT_TRUE(pet->SetField("Kinds.stats.hp", 1));
    ASSERT_TRUE(pet->SetField("Kinds.obj", "."));
    // Both refusals, a wrong type and an unknown object, return false and log one line each; `i`
    // stays at 12, as the next instance shows.
    EXPECT_FALSE(pet->SetField("Kinds.i", "twelve"));
    EXPECT_FALSE(pet->SetField("Nope:Kinds.i", 1));
    EXPECT_EQ(log().lines().size(), 2u) << log().Dump();
    GameObject* after = engine::Instantiate(pet);
    EXPECT_EQ(before->GetComponent<Kinds>()->i, 1);
    EXPECT_EQ(after->GetComponent<Kinds>()->i, 12);
    EXPECT_EQ(after->GetComponent<Kinds>()->stats.hp, 1);
    // "." is resolved anew for an instance, so it means that instance's own root.
    EXPECT_EQ(after->GetComponent<Kinds>()->obj.get(), after);
    // The template stores only the values that were set. Reading the same record from a live
    // component would list speed and levels too.
    EXPECT_EQ(pet->GetField("Kinds.stats").dump(), R"({"hp":1})");
}

TEST_F(TemplateTest, ASceneReplacesEveryNonPersistentRoot) {
    Write("Pet", kPet);
    // In a scene the reference starts with a root's name, "Game/Player/Pet", while the Pet placed
    // inside keeps the references of its own template.
    WriteFile(tempDir() / "Scenes/Main.json", R"({"roots": [
        {"name": "Game", "components": [{"type": "Kinds", "obj": "Game/Player/Pet"}],
         "children": [{"name": "Player", "children": [{"template": "Pet"}]}]},
        {"name": "Light"}
    ]})");
    WriteFile(tempDir() / "Scenes/Broken.json", R"({"roots": )");
    GameObject* hub = GameObject::Create("Hub");
    // Marks Hub as persistent, so loading a scene spares it, unlike OldScene.
    engine::DontDestroyOnLoad(*hub);
    GameObject* old = GameObject::Create("OldScene");
    // Taken while the object lives: `ptr` in this handle turns null when the object is destroyed,
    // so the check after the load does not touch the old pointer.
    auto oldLife = old->life();

    ASSERT_TRUE(engine::SceneManager::LoadScene("Main")) << log().Dump();
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
    EXPECT_FALSE(oldLife->ptr);
    EXPECT_TRUE(hub->alive());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
    std::vector<std::string> roots;
    for (GameObject* r : world().roots())
        roots.push_back(r->name());
    // The surviving Hub comes first, then the scene's roots in file order.
    EXPECT_EQ(roots, (std::vector<std::string>{"Hub", "Game", "Light"}));
    GameObject* game = world().Find("Game");
    EXPECT_EQ(game->GetComponent<Kinds>()->obj.get(), world().Find("Game/Player/Pet"));

    // One file does not parse and the other does not exist. Both loads must fail before any root
    // is destroyed, which is why Game and the active scene name are still there afterwards.
    EXPECT_FALSE(engine::SceneManager::LoadScene("Broken"));
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log().Contains("no scene 'Nowhere'")) << log().Dump();
    EXPECT_TRUE(world().Find("Game")) << "a failed load keeps the current scene";
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
    EXPECT_TRUE(log().Contains("Broken.json: malformed JSON")) << log().Dump();
}

}  // namespace
}  // namespace contenttest
