/*
 * Checks the conversion between fields and JSON in both directions, for single fields, whole
 * components, plain records, lists, floats and enum names. One table, kRoundTrips, feeds two
 * tests: the first writes through reflection on a live component, the second goes through a
 * template and Instantiate, so both routes must give the same canonical output. The fixture
 * supplies the resource files the table names, and MakeTree the objects its references name. Tests
 * of refused values check that the target keeps what it held. The tests at the end use no world
 * and run without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/WorldFixture.h"

namespace contenttest {

struct Score {
    float score = 0;
};
// The registration is what lets ToJson treat this plain struct as a record: Score{12.5f} becomes
// {"score":12.5}.
ENGINE_REFLECT(Score, ENGINE_FIELD(score));

namespace {

using engine::Json;
namespace reflect = engine::reflect;

// Numbers within a tolerance, everything else exactly (Euler angles come back through a quaternion).
bool NearlyEqual(const Json& a, const Json& b) {
    // Both sides are read as double, so the integer 3 and the float 3.0 count as equal here.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-3;
    // Going element by element lets the tolerance reach numbers inside arrays. Arrays of different
    // length fall through to the plain comparison and fail there; objects are compared exactly,
    // numbers included.
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearlyEqual(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

class ReflectTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The table refers to these files without extension: "Notes" in the text row, "Tpl" in the
        // tpl and loot rows.
        WriteFile(tempDir() / "Notes.txt", "some notes");
        WriteFile(tempDir() / "Tpl.json", R"({"name": "Tpl"})");
        engine::Resources::SetRoots({tempDir()});
    }
    void TearDown() override {
        // The roots are static state and would otherwise outlive the test, still naming its
        // temporary folder.
        engine::Resources::SetRoots({});
        WorldFixture::TearDown();
    }

    // Root (Kinds) / Child (Mover) / Grand (Mover)
    Kinds& MakeTree() {
        // Reference paths start at the object that holds the Kinds, so "." is Root and
        // "Child/Grand" lies two levels down.
        auto* root = engine::GameObject::Create("Root");
        auto* child = engine::GameObject::Create("Child", &root->transform());
        child->AddComponent<Mover>();
        engine::GameObject::Create("Grand", &child->transform())->AddComponent<Mover>();
        return *root->AddComponent<Kinds>();
    }
};

// Both texts are JSON, so a string value carries its own inner quotes. `out` is set where reading
// gives another form: enum value 5 comes back as "Water", while 3, which has no name, stays 3.
struct RoundTrip {
    const char* field;
    const char* in;
    const char* out;  // null: the same as `in`
};

// Every field kind, written as content JSON and read back in its canonical form.
const RoundTrip kRoundTrips[] = {
    {"b", "true", nullptr},
    {"i", "42", nullptr},
    {"i", "-7", nullptr},
    {"i", "3.0", "3"},
    {"big", "9007199254740993", nullptr},
    {"small", "255", nullptr},
    {"f", "0.1", nullptr},
    {"f", "12.5", nullptr},
    {"f", "3", "3.0"},
    {"d", "0.1", nullptr},
    {"s", "\"h\u00e9llo\"", nullptr},
    {"s", "null", "\"\""},
    {"e", "\"Water\"", nullptr},
    {"e", "5", "\"Water\""},
    {"e", "3", "3"},
    {"v2", "[1.5,-2.0]", nullptr},
    {"v3", "[1.0,2.0,3.0]", nullptr},
    {"v3", "{\"x\":1,\"z\":3}", "[1.0,0.0,3.0]"},
    {"v4", "[1.0,2.0,3.0,4.0]", nullptr},
    {"q", "[0.0,90.0,0.0]", nullptr},
    {"q", "[30.0,45.0,10.0]", nullptr},
    {"c", "\"#FF800040\"", nullptr},
    {"c", "\"#FF0000\"", "\"#FF0000FF\""},
    {"c", "[1.0,0.25,0.0]", "[1.0,0.25,0.0,1.0]"},
    {"obj", "\"Child\"", nullptr},
    {"obj", "\".\"", nullptr},
    {"obj", "\"\"", "null"},
    {"tr", "\"Child/Grand\"", nullptr},
    {"mover", "\"Child\"", nullptr},
    {"anyComponent", "\"Child/Grand\"", nullptr},
    {"text", "\"Notes\"", nullptr},
    {"text", "null", nullptr},
    {"tpl", "\"Tpl\"", nullptr},
    {"floats", "[0.5,2.25]", nullptr},
    {"objs", "[\"Child\",null,\".\"]", nullptr},
    {"elements", "[\"Fire\",\"Normal\"]", nullptr},
    {"stats", "{\"hp\":4}", "{\"hp\":4,\"speed\":1.5,\"levels\":[]}"},
    {"stats", "{\"hp\":3,\"speed\":2.5,\"levels\":[1,2]}", nullptr},
    {"statsList", "[{\"hp\":1}]", "[{\"hp\":1,\"speed\":1.5,\"levels\":[]}]"},
    {"loot", "[{\"name\":\"x\",\"template\":\"Tpl\"}]", nullptr},
};

TEST_F(ReflectTest, EveryFieldKindRoundTripsThroughWriteAndRead) {
    // One component takes the rows in turn and keeps what they leave. The last stats row sets
    // speed 2.5 and levels [1,2], which the dotted-path checks after the loop expect to find.
    Kinds& k = MakeTree();
    for (const RoundTrip& c : kRoundTrips) {
        Json in = Json::parse(c.in);
        Json expected = Json::parse(c.out ? c.out : c.in);
        EXPECT_TRUE(reflect::WriteField(k, c.field, in)) << c.field << " " << c.in << "\n" << log().Dump();
        Json back = reflect::ReadField(k, c.field);
        EXPECT_TRUE(NearlyEqual(back, expected))
            << c.field << ": " << c.in << " read back as " << back.dump();
    }
    // A dotted path writes one field of a nested record and leaves the others.
    ASSERT_TRUE(reflect::WriteField(k, "stats.hp", 7));
    EXPECT_EQ(reflect::ReadField(k, "stats").dump(), R"({"hp":7,"speed":2.5,"levels":[1,2]})");
    EXPECT_EQ(reflect::ReadField(k, "stats.speed").dump(), "2.5");
    // Converted input such as 3.0 for an integer must pass without a warning as well.
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(ReflectTest, EveryFieldKindRoundTripsThroughATemplate) {
    for (const RoundTrip& c : kRoundTrips) {
        Json kinds = {{"type", "Kinds"}};
        kinds[c.field] = Json::parse(c.in);
        // Json::array is spelled out because the JSON library may read a brace list of
        // string-keyed pairs as an object, and these one-element lists must stay arrays. Child and
        // Grand both carry a Mover, so each reference in the table has a target.
        Json tree = {
            {"name", "Root"},
            {"components", Json::array({kinds})},
            {"children",
             Json::array(
                 {{{"name", "Child"},
                   {"components", Json::array({{{"type", "Mover"}}})},
                   {"children", Json::array({{{"name", "Grand"},
                                              {"components", Json::array({{{"type", "Mover"}}})}}})}}})}};
        auto t = engine::Template::FromJson(tree, "case.json");
        ASSERT_TRUE(t);
        engine::GameObject* go = engine::Instantiate(*t);
        Json back = reflect::ReadField(*go->GetComponent<Kinds>(), c.field);
        Json expected = Json::parse(c.out ? c.out : c.in);
        EXPECT_TRUE(NearlyEqual(back, expected))
            << c.field << ": " << c.in << " read back as " << back.dump();
        // Each row builds its own tree; removing it at once keeps an earlier Root from staying
        // beside the next.
        engine::DestroyImmediate(go);
    }
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(ReflectTest, ReferencesPointAtTheComponentOfTheFieldsType) {
    Kinds& k = MakeTree();
    // The path names an object, and the field's declared type picks the component on it: a Mover
    // for `mover`, the Transform for `tr`.
    ASSERT_TRUE(reflect::WriteField(k, "mover", "Child/Grand"));
    ASSERT_TRUE(reflect::WriteField(k, "tr", "Child"));
    engine::Transform* child = k.transform().Find("Child");
    EXPECT_EQ(k.mover.get(), child->Find("Grand")->gameObject().GetComponent<Mover>());
    EXPECT_EQ(k.tr, child);
}

TEST_F(ReflectTest, BadValuesAreReportedAndLeaveTheField) {
    struct Case {
        const char* field;
        const char* value;
        const char* logged;
    };
    // The first row pins the full prefix of object, component and field; the others match only
    // part of the message. 256 is one above 255, which the round-trip table accepts for `small`.
    const Case cases[] = {
        {"i", "\"x\"", "Root:Kinds: i: expected an integer, got \"x\""},
        {"i", "3.5", "expected an integer"},
        {"small", "256", "out of range"},
        {"e", "\"Air\"", "unknown Element 'Air' (one of Normal, Fire, Water)"},
        {"mover", "\".\"", "object '.' has no Mover"},
        {"obj", "\"Nope\"", "no object 'Nope'"},
        {"text", "\"Missing\"", "no TextAsset resource 'Missing'"},
        {"c", "\"#GG\"", "expected \"#RRGGBB\""},
        {"v3", "[1,2]", "expected [x, y, z]"},
        {"stats.nope", "1", "unknown field 'nope' of Stats"},
        {"nope", "1", "unknown field 'nope' of Kinds"},
    };
    Kinds& k = MakeTree();
    for (const Case& c : cases) {
        // Rows with "nope" in the path name no existing field, so there is no value to compare
        // before and after.
        bool known = std::string(c.field).find("nope") == std::string::npos;
        Json before = known ? reflect::ReadField(k, c.field) : Json();
        // Cleared after the read and just before the write, so the single line counted below
        // belongs to the write.
        log().Clear();
        EXPECT_FALSE(reflect::WriteField(k, c.field, Json::parse(c.value))) << c.field << " " << c.value;
        EXPECT_EQ(log().lines().size(), 1u) << log().Dump();
        EXPECT_TRUE(log().Contains(c.logged)) << "expected '" << c.logged << "' in\n" << log().Dump();
        if (known) {
            EXPECT_EQ(reflect::ReadField(k, c.field), before) << c.field;
        }
    }
}

TEST_F(ReflectTest, BaseFieldsComeFirstAndPrivateFieldsAreReachable) {
    auto* go = engine::GameObject::Create("Thing");
    auto* derived = go->AddComponent<DerivedThing>();
    // Comparing dumped text, not Json values, makes the order of the fields count.
    EXPECT_EQ(reflect::ReadFields(*derived).dump(), R"({"baseValue":1,"ownValue":2})");
    ASSERT_TRUE(reflect::WriteFields(*derived, {{"baseValue", 5}, {"ownValue", 6}}));
    EXPECT_EQ(derived->baseValue, 5);
    EXPECT_EQ(derived->ownValue, 6);

    auto* secretive = go->AddComponent<Secretive>();
    ASSERT_TRUE(reflect::WriteField(*secretive, "_secret", 4));
    EXPECT_EQ(secretive->secret(), 4);
}

TEST_F(ReflectTest, RecordsAndListsConvertToAndFromJson) {
    // Written as a double, 0.1f would print as 0.10000000149011612; the shortest text that gives
    // the same float back is 0.1.
    EXPECT_EQ(engine::json::Dump(reflect::ToJson(Score{12.5f})), R"({"score":12.5})");
    EXPECT_EQ(engine::json::Dump(reflect::ToJson(Score{0.1f})), R"({"score":0.1})");

    std::vector<Stats> list;
    // The empty second record takes the defaults, hp 10 and speed 1.5.
    ASSERT_TRUE(reflect::FromJson(Json::parse(R"([{"hp": 2, "levels": [3, 7]}, {}])"), list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].hp, 2);
    EXPECT_EQ(list[0].levels, (std::vector<int>{3, 7}));
    EXPECT_EQ(list[1].hp, 10);
    EXPECT_EQ(engine::json::Dump(reflect::ToJson(list)),
              R"([{"hp":2,"speed":1.5,"levels":[3,7]},{"hp":10,"speed":1.5,"levels":[]}])");

    // The list starts with an element to show that a refused value does not empty it. The last
    // argument is the label that leads the log line.
    std::vector<int> ints{4};
    EXPECT_FALSE(reflect::FromJson(Json::parse(R"({"not": "a list"})"), ints, "MONSTER_TEAM"));
    EXPECT_EQ(ints, std::vector<int>{4});
    EXPECT_TRUE(log().Contains("MONSTER_TEAM: expected a list")) << log().Dump();
}

TEST(ReflectJson, FloatsAreWrittenAsTheirShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    for (auto c : {Case{0.1f, "0.1"}, Case{12.5f, "12.5"}, Case{1e-7f, "1e-07"},
                   Case{1.f / 3.f, "0.33333334"}, Case{3.4028235e38f, "3.4028235e+38"}, Case{-0.f, "-0"}}) {
        EXPECT_EQ(engine::json::FloatText(c.value), c.text);
        // Since -0.f equals 0.f in this comparison, only the text check above shows that the sign
        // survives.
        EXPECT_EQ(std::strtof(engine::json::FloatText(c.value).c_str(), nullptr), c.value);
    }
    EXPECT_EQ(engine::json::FromFloat(0.1f).dump(), "0.1");
    // JSON has no NaN, so null takes its place.
    EXPECT_TRUE(engine::json::FromFloat(NAN).is_null());
}

TEST(ReflectJson, MalformedTextIsOneLogLineAndADiscardedValue) {
    // Without a fixture the test needs its own capture, in place before Parse logs.
    testing_support::LogCapture log;
    engine::Json j = engine::json::Parse("{\"a\": 1,", "Saved MONSTER_TEAM");
    EXPECT_TRUE(j.is_discarded());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("[Content] Saved MONSTER_TEAM: malformed JSON: parse error at line 1"),
              std::string::npos)
        << log.Dump();
    EXPECT_TRUE(engine::json::Parse("// comment\n[1, 2]", "x").is_array());
}

TEST(ReflectEnum, NamesComeFromTheRegistration) {
    EXPECT_EQ(engine::EnumName(Element::Water), "Water");
    // A value without a registered name becomes its number as text.
    EXPECT_EQ(engine::EnumName(static_cast<Element>(3)), "3");
    Element e = Element::Normal;
    EXPECT_TRUE(engine::EnumParse("Fire", e));
    EXPECT_EQ(e, Element::Fire);
    // Names are case-sensitive, and a failed parse leaves the variable at its last value, Fire.
    EXPECT_FALSE(engine::EnumParse("fire", e));
    EXPECT_EQ(e, Element::Fire);
    EXPECT_EQ(engine::EnumValues<Element>(),
              (std::vector<Element>{Element::Normal, Element::Fire, Element::Water}));
}

}  // namespace
}  // namespace contenttest
