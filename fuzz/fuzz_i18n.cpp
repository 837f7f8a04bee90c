// String tables: "I18n/<CODE>" text read by the localisation manager when it wakes, then looked up.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "loomkit/core/I18nResourcesManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first half is the game's table, the rest the base table that completes it.
    size_t half = size / 2;
    auto root = fuzz::TempDir() / "i18n";
    std::filesystem::create_directories(root / "I18n");
    std::filesystem::create_directories(root / "I18nBase");
    {
        // Both streams close at the end of this scope, so the two tables are complete on disk
        // before the manager reads them.
        std::ofstream out(root / "I18n" / "EN.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(half));
        std::ofstream base(root / "I18nBase" / "EN.json", std::ios::binary | std::ios::trunc);
        // With an odd size the extra byte goes to the base table: 5 bytes split into 2 and 3.
        base.write(reinterpret_cast<const char*>(data + half), static_cast<std::streamsize>(size - half));
    }
    engine::World world;
    engine::Resources::SetRoots({root});
    engine::Resources::ClearCache();
    auto* go = engine::GameObject::Create("I18n");
    // The manager reads its tables when it wakes, so the files, the roots and the emptied cache
    // have to be in place before it is added.
    auto* manager = go->AddComponent<Mirafen::Loomkit::I18nResourcesManager>();
    if (manager) {
        // Looks up each key the table holds, then one more name, so the lookup also runs when no
        // table was returned.
        if (const auto* table = manager->GetStrings("EN"))
            for (auto& [key, value] : *table)
                (void)manager->GetString(key, "EN");
        (void)manager->GetString("missing", "EN");
    }
    world.Quit();
    engine::Resources::ClearCache();
    return 0;
}
