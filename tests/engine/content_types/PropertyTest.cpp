/*
 * Exercises reflected properties, where content, path writes and clones reach private state
 * through a getter and setter instead of a plain field. Dial is the sample component, and
 * LabelledDial adds a field on top of its base's properties. Make turns a JSON object into a live
 * LabelledDial by way of a template; the tests then use levelSets, the getters and the log to see
 * which route a value took.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace typestest {

struct Span {
    float lo = 0, hi = 1;
};

// State behind setters that check their input, as engine components keep it.
class Dial : public engine::Component {
public:
    float level() const { return level_; }
    // Counts each call before clamping to 0..10, so a test can tell a clamped write from one that
    // never came: 42 is stored as 10 with levelSets at 1.
    void SetLevel(float v) {
        ++levelSets;
        level_ = std::clamp(v, 0.f, 10.f);
    }
    const Span& span() const { return span_; }
    void SetSpan(const Span& s) { span_ = s; }

    int levelSets = 0;

private:
    float level_ = 1;
    // Differs from Span's own defaults of 0 and 1, so a partial write that started from a fresh
    // Span would show up as lo = 0 instead of 2.
    Span span_{2, 3};
};

class LabelledDial : public Dial {
public:
    std::string label;
};

ENGINE_REFLECT(Span, ENGINE_FIELD(lo), ENGINE_FIELD(hi));
ENGINE_REGISTER_COMPONENT(Dial, 0);
// percent has no storage of its own: writing 35 calls SetLevel(3.5), and reading gives 3.5 * 10 =
// 35.
ENGINE_REFLECT(Dial, ENGINE_PROPERTY(level, SetLevel), ENGINE_PROPERTY(span, SetSpan),
               ENGINE_PROPERTY_AS(
                   "percent", [](const Dial& d) { return d.level() * 10.f; },
                   [](Dial& d, float p) { d.SetLevel(p / 10.f); }));
ENGINE_REGISTER_COMPONENT(LabelledDial, 0);
ENGINE_REFLECT(LabelledDial, ENGINE_BASE(Dial), ENGINE_FIELD(label));

namespace {

using engine::Json;
namespace reflect = engine::reflect;

class PropertyTest : public testing_support::WorldFixture {
protected:
    LabelledDial& Make(const char* fields) {
        Json c = Json::parse(fields);
        c["type"] = "LabelledDial";
        auto t =
            engine::Template::FromJson({{"name", "Dial"}, {"components", Json::array({c})}}, "dial.json");
        return *engine::Instantiate(*t)->GetComponent<LabelledDial>();
    }
};

TEST_F(PropertyTest, ContentGoesThroughTheSetterAndRecordsChangeInPart) {
    LabelledDial& d = Make(R"({"level": 42, "span": {"hi": 5}, "label": "x"})");
    EXPECT_EQ(d.level(), 10.f);  // clamped by the setter
    EXPECT_EQ(d.levelSets, 1);
    EXPECT_EQ(d.span().lo, 2.f);  // the current value, not the record's default
    EXPECT_EQ(d.span().hi, 5.f);
    EXPECT_EQ(d.label, "x");
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(PropertyTest, ReadsGoThroughTheGetterAndDottedPathsReachIntoRecords) {
    LabelledDial& d = Make(R"({"percent": 35})");
    EXPECT_EQ(d.level(), 3.5f);
    EXPECT_EQ(reflect::ReadFields(d).dump(),
              R"({"level":3.5,"span":{"lo":2.0,"hi":3.0},"percent":35.0,"label":""})");
    // Writing one member of a record has to leave the other alone: lo becomes 2.5 while hi stays
    // 3.
    ASSERT_TRUE(reflect::WriteField(d, "span.lo", 2.5));
    EXPECT_EQ(reflect::ReadField(d, "span.lo").dump(), "2.5");
    EXPECT_EQ(d.span().hi, 3.f);
}

TEST_F(PropertyTest, ARejectedValueNeverReachesTheSetter) {
    LabelledDial& d = Make(R"({"level": "high"})");
    EXPECT_EQ(d.levelSets, 0);
    EXPECT_EQ(d.level(), 1.f);
    EXPECT_TRUE(log().Contains("Dial:LabelledDial.level: expected a number")) << log().Dump();
}

TEST_F(PropertyTest, ClonesCopyThroughGettersAndSetters) {
    LabelledDial& d = Make(R"({"level": 4, "span": {"lo": 1, "hi": 9}, "label": "y"})");
    auto* copy = engine::Instantiate(d.gameObject())->GetComponent<LabelledDial>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->level(), 4.f);
    EXPECT_EQ(copy->span().lo, 1.f);
    EXPECT_EQ(copy->span().hi, 9.f);
    EXPECT_EQ(copy->label, "y");
    // At least one and not exactly one, because level and percent both write through SetLevel and
    // a clone may copy both.
    EXPECT_GE(copy->levelSets, 1);
}

}  // namespace
}  // namespace typestest
