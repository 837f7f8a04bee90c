// Instantiating a 200-object template (target: under 2 ms), and cloning the same tree.
#include <benchmark/benchmark.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

// Mixes numbers, text, a vector, an object reference and a list, so that instantiating has to
// handle several kinds of field.
class BenchPart : public engine::Component {
public:
    int level = 0;
    float weight = 0;
    std::string label;
    engine::Vector3 offset{0};
    engine::Ref<engine::GameObject> link;
    std::vector<int> values;
};
ENGINE_REGISTER_COMPONENT(BenchPart, 0);
ENGINE_REFLECT(BenchPart, ENGINE_FIELD(level), ENGINE_FIELD(weight), ENGINE_FIELD(label),
               ENGINE_FIELD(offset), ENGINE_FIELD(link), ENGINE_FIELD(values));

// Refers to a component where BenchPart refers to an object, though the JSON gives both as the
// same path.
class BenchSpin : public engine::Component {
public:
    float speed = 0;
    engine::Ref<BenchPart> part;
};
ENGINE_REGISTER_COMPONENT(BenchSpin, -5);
ENGINE_REFLECT(BenchSpin, ENGINE_FIELD(speed), ENGINE_FIELD(part));

// Builds the JSON of one object without children, which the caller adds. An empty link leaves that
// field out of the BenchPart.
engine::Json Object(const std::string& name, int i, const std::string& link) {
    engine::Json part = {{"type", "BenchPart"}, {"level", i},          {"weight", i * 0.5},
                         {"label", name},       {"offset", {i, 0, 1}}, {"values", {1, 2, 3}}};
    if (!link.empty()) part["link"] = link;
    engine::Json components = engine::Json::array({part});
    // Every fifth index also gets a BenchSpin: 0, 5 and so on to 195 make 40 of the 200 objects,
    // namely the root and the last grandchild of each group. Without a link the reference falls
    // back to ".".
    if (i % 5 == 0)
        components.push_back({{"type", "BenchSpin"}, {"speed", 2.5}, {"part", link.empty() ? "." : link}});
    return {{"name", name},
            {"transform", {{"position", {i, 0, 0}}, {"rotation", {0, i, 0}}, {"scale", {1, 1, 1}}}},
            {"components", components}};
}

// A root, 39 groups of a child with 4 grandchildren, and 4 more children: 200 objects.
std::shared_ptr<engine::Template> MakeTemplate() {
    // Numbers the objects in creation order, which also sets their level, weight and position: 1 +
    // 39 * 5 + 4 = 200, so the last one gets 199.
    int n = 0;
    engine::Json root = Object("Root", n++, "");
    root["children"] = engine::Json::array();
    for (int g = 0; g < 39; ++g) {
        std::string group = "G" + std::to_string(g);
        engine::Json child = Object(group, n++, ".");
        child["children"] = engine::Json::array();
        for (int k = 0; k < 4; ++k)
            child["children"].push_back(Object("L" + std::to_string(k), n++, group));
        root["children"].push_back(child);
    }
    for (int k = 0; k < 4; ++k)
        root["children"].push_back(Object("Extra" + std::to_string(k), n++, "G0/L1"));
    return engine::Template::FromJson(root, "bench.json");
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    engine::World world;
    auto t = MakeTemplate();
    if (!t || t->objectCount() != 200) {
        state.SkipWithError("template did not build");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate(*t);
        benchmark::DoNotOptimize(go);
        // Removing the copy stays outside the timing, and doing it on each pass keeps copies from
        // piling up in the world.
        state.PauseTiming();
        engine::DestroyImmediate(go);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(t->objectCount());
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

// Copies a live object tree rather than a template; the original stays in the world throughout,
// and only the copy is destroyed on each pass.
void BM_CloneObject200(benchmark::State& state) {
    engine::World world;
    auto t = MakeTemplate();
    engine::GameObject* original = engine::Instantiate(*t);
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate(*original);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        engine::DestroyImmediate(go);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneObject200)->Unit(benchmark::kMicrosecond);

// Building the JSON tree is part of the measured time here, along with decoding it.
void BM_DecodeTemplate200(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeTemplate());
}
BENCHMARK(BM_DecodeTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace
