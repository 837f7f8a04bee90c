// Configuration assets: "<Name>.asset.json" text loaded through the resource loader as a ScriptableAsset.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/content/ScriptableAsset.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto root = fuzz::TempDir() / "assets";
    std::filesystem::create_directories(root);
    {
        // The inner scope closes the stream before Load runs, so the bytes are on disk by then,
        // and trunc drops the tail of a longer earlier input.
        std::ofstream out(root / "Fuzz.asset.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::World world;
    engine::Resources::SetRoots({root});
    // Each run loads the same name, "Fuzz", so an asset cached from an earlier input must not
    // answer for this one.
    engine::Resources::ClearCache();
    if (auto asset = engine::Resources::Load<engine::ScriptableAsset>("Fuzz")) (void)asset->typeName();
    engine::Resources::ClearCache();
    return 0;
}
