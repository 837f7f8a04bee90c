// Properties: content values pass through a component's own setter, which may need its object.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace contentui_test {

// A record used as a property value. Its defaults differ from the {2, 3} that Gauge starts with,
// so a partial write that began from a fresh Band would show.
struct Band {
    float low = 0, high = 1;
};

// A setter that names its object in its refusal, as the UI widgets' setters do.
class Gauge : public engine::Component {
public:
    float level() const { return level_; }
    void SetLevel(float v) {
        // Recorded ahead of the refusal, so it tells about the latest call even when the level is
        // turned down.
        setBeforeAwake = !awoken();
        if (v < 0) {
            // std::to_string prints six decimals, hence the "-2.000000" in the expected log line.
            // Refusing leaves the old level in place.
            engine::Log::Error("Gauge '" + gameObject().name() + "': level " + std::to_string(v) +
                               " refused");
            return;
        }
        level_ = v;
    }
    const Band& band() const { return band_; }
    void SetBand(const Band& b) { band_ = b; }

    bool setBeforeAwake = false;

private:
    float level_ = 1;
    Band band_{2, 3};
};

ENGINE_REFLECT(Band, ENGINE_FIELD(low), ENGINE_FIELD(high));
ENGINE_REGISTER_COMPONENT(Gauge, 0);
ENGINE_REFLECT(Gauge, ENGINE_PROPERTY(level, SetLevel), ENGINE_PROPERTY(band, SetBand));

namespace {

using engine::Json;
namespace reflect = engine::reflect;

class PropertyTest : public testing_support::WorldFixture {
protected:
    // Builds a one-component template from the given fields and instantiates it; callers pass only
    // the values under test.
    Gauge& Make(const char* name, const char* fields) {
        Json c = Json::parse(fields);
        c["type"] = "Gauge";
        auto t = engine::Template::FromJson({{"name", name}, {"components", Json::array({c})}}, "gauge.json");
        return *engine::Instantiate(*t)->GetComponent<Gauge>();
    }
};

TEST_F(PropertyTest, TemplateValuesGoThroughTheSetterOnTheAttachedComponentBeforeItsCreationHook) {
    Gauge& g = Make("Fuel", R"({"level": 4, "band": {"high": 9}})");
    EXPECT_EQ(g.level(), 4.f);
    EXPECT_TRUE(g.setBeforeAwake);
    EXPECT_EQ(g.band().low, 2.f);  // a record property changes in part
    EXPECT_EQ(g.band().high, 9.f);

    Gauge& bad = Make("Oil", R"({"level": -2})");
    EXPECT_EQ(bad.level(), 1.f);
    EXPECT_TRUE(log().Contains("Gauge 'Oil': level -2.000000 refused")) << log().Dump();
}

TEST_F(PropertyTest, RuntimeReadsWritesAndClonesUseTheGetterAndSetter) {
    Gauge& g = Make("Fuel", R"({"level": 4})");
    ASSERT_TRUE(reflect::WriteField(g, "level", 6));
    // Make left the flag true; the write at runtime calls the setter again on an awake component
    // and turns it false.
    EXPECT_FALSE(g.setBeforeAwake);
    // The whole number 6 comes back as 6.0 because the field is a float.
    EXPECT_EQ(reflect::ReadFields(g).dump(), R"({"level":6.0,"band":{"low":2.0,"high":3.0}})");
    // A value of the wrong kind is rejected, logged under its object, component and field, and
    // leaves the level at 6.
    EXPECT_FALSE(reflect::WriteField(g, "level", "high"));
    EXPECT_EQ(g.level(), 6.f);

    auto* copy = engine::Instantiate(g.gameObject())->GetComponent<Gauge>();
    ASSERT_NE(copy, nullptr);
    // The copy takes the live value 6, not the 4 of the template, and gets it before its own
    // Awake.
    EXPECT_EQ(copy->level(), 6.f);
    EXPECT_TRUE(copy->setBeforeAwake);
    EXPECT_TRUE(log().Contains("Fuel:Gauge: level: expected a number, got \"high\""));
}

}  // namespace
}  // namespace contentui_test
