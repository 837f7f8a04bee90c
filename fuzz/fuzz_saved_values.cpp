// Saved values: any text in the preferences store read back through ADataManager's typed readers.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "loomkit/core/ADataManager.h"

struct FuzzRecord {
    int level = 0;
    float rate = 0;
    std::string name;
    std::vector<int> team;
};
ENGINE_REFLECT(FuzzRecord, ENGINE_FIELD(level), ENGINE_FIELD(rate), ENGINE_FIELD(name), ENGINE_FIELD(team));

namespace {
std::unique_ptr<engine::World> world;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    engine::Application::SetDataPath((fuzz::TempDir() / "data").string());
    world = std::make_unique<engine::World>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Mirafen::Loomkit::ADataManager;
    std::string text(reinterpret_cast<const char*>(data), size);
    // Stored under the manager's key scheme, as a saved game would hold it.
    engine::Prefs::SetString(ADataManager::GetKey("FUZZ"), text);
    (void)ADataManager::GetBool("FUZZ", true);
    (void)ADataManager::GetInt("FUZZ", 1);
    (void)ADataManager::GetFloat("FUZZ", 1.f);
    (void)ADataManager::GetObject<std::map<std::string, double>>("FUZZ", "{}");
    (void)ADataManager::GetObject<FuzzRecord>("FUZZ", "{}");
    (void)ADataManager::GetArray<int>("FUZZ", "[]");
    (void)ADataManager::GetArray<std::string>("FUZZ", "[]");
    (void)ADataManager::GetArray<FuzzRecord>("FUZZ", "[]");
    (void)ADataManager::GetDictionary<std::string, int>("FUZZ", "[]");
    (void)ADataManager::GetDictionary<int, std::vector<float>>("FUZZ", "[]");
    // The same text as the caller's default, with nothing stored.
    ADataManager::DeleteKey("FUZZ");
    (void)ADataManager::GetArray<int>("FUZZ", text);
    (void)ADataManager::GetObject<FuzzRecord>("FUZZ", text);
    return 0;
}
