// Template and scene JSON: loading, then instantiation into a fresh world and a few frames.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/Instantiate.h"
#include "engine/content/Json.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json json;
    if (!engine::json::ParseQuiet(text, json)) return 0;
    // Scene files are objects with "roots"; anything else is tried as a single template too.
    bool scene = json.is_object() && json.contains("roots");
    engine::World world;
    auto original = engine::Template::FromJson(json, "fuzz.json", scene);
    if (!original) return 0;
    (void)original->objectCount();
    (void)original->rootNames();
    engine::GameObject* root = engine::Instantiate(original);
    if (root) engine::Instantiate(original, &root->transform());
    for (int i = 0; i < 3; ++i)
        world.Step(1.0 / 60.0);
    world.Quit();
    return 0;
}
