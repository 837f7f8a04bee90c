/*
 * Keeps the table of asset types and turns a JSON object into an instance of the type it names.
 * Registering a type adds a resource loader that forwards to the common ScriptableAsset loader and
 * then checks the type of what comes back. Types and the common loader are registered by static
 * initializers in no fixed order between source files, which works because the tables are created
 * on first use.
 */
#include "engine/content/ScriptableAsset.h"

#include <map>
#include <unordered_map>

#include "engine/content/ContentLog.h"
#include "engine/content/FieldValue.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Tables {
    // Owns the types, while byType only points at them. std::less<> allows lookup by string_view
    // without making a string.
    std::map<std::string, std::unique_ptr<AssetType>, std::less<>> byName;
    std::unordered_map<std::type_index, const AssetType*> byType;
};
Tables& tables() {
    static Tables t;
    return t;
}

std::vector<std::string> Extensions() {
    return {".asset.json"};
}

std::shared_ptr<Resource> LoadAsset(const std::filesystem::path& file, const std::string& resourcePath) {
    Json j;
    if (!json::ReadFile(file, j)) return nullptr;
    std::string where = file.string();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        content::ReportProblem(where +
                               ": a configuration asset is an object with a \"type\" naming its asset type");
        return nullptr;
    }
    std::string typeName = j["type"].get<std::string>();
    const AssetType* type = AssetRegistry::Find(typeName);
    if (!type) {
        content::ReportProblem(where + ": unknown asset type '" + typeName + "'");
        return nullptr;
    }
    std::shared_ptr<ScriptableAsset> asset = type->factory();
    asset->path = resourcePath;
    const reflect::RecordInfo* record = reflect::FindRecord(type->type);
    reflect::detail::CompileContext ctx;
    ctx.file = where;
    ctx.allowObjectRefs = false;
    reflect::detail::FieldValues fields;
    if (record) {
        reflect::detail::CompileFields(j, *record, fields, ctx, {"type"});
        // Resources named by the asset load with it.
        reflect::detail::ApplyFields(fields, record->fromResource(asset.get()), nullptr);
    } else if (j.size() > 1) {
        // The "type" key counts as one entry, so a size of 2 or more means there are keys that no
        // field can take.
        ctx.Problem(typeName + " has no reflected fields");
    }
    return asset;
}
}  // namespace

// typeid(*this) gives the concrete class because Resource is polymorphic. A class that was never
// registered falls back to its TypeRegistry name.
std::string ScriptableAsset::typeName() const {
    const AssetType* t = AssetRegistry::Find(typeid(*this));
    return t ? t->name : TypeRegistry::NameOf(typeid(*this));
}

const AssetType& AssetRegistry::Add(AssetType info) {
    auto& t = tables();
    auto owned = std::make_unique<AssetType>(std::move(info));
    const AssetType* p = owned.get();
    if (t.byName.count(p->name))
        Log::Warning("Asset type " + p->name + " registered twice; the last is kept");
    // p stays valid after the move below: the unique_ptr changes hands, the AssetType stays where
    // it is.
    t.byType[p->type] = p;
    t.byName[p->name] = std::move(owned);
    // Loading as the concrete type goes through the ScriptableAsset cache, so both give one instance.
    std::type_index type = p->type;
    auto isA = p->isA;
    std::string name = p->name;
    Resources::RegisterLoader(
        type, Extensions(), [isA, name](const std::filesystem::path& file, const std::string& resourcePath) {
            // The inner key is (ScriptableAsset, path) while the outer one has the concrete type,
            // so Load does not take this for a circular reference.
            auto r = Resources::Load(typeid(ScriptableAsset), resourcePath);
            auto* asset = dynamic_cast<ScriptableAsset*>(r.get());
            if (!asset) return std::shared_ptr<Resource>();
            // A file of another type stays cached as a ScriptableAsset; only the request for this
            // type gets null.
            if (!isA(*asset)) {
                content::ReportProblem(file.string() + ": is a " + asset->typeName() + ", not a " + name);
                return std::shared_ptr<Resource>();
            }
            return r;
        });
    return *p;
}

const AssetType* AssetRegistry::Find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const AssetType* AssetRegistry::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

namespace {
// The initializer exists for its side effect: no asset file can be loaded until it has run.
const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<ScriptableAsset>(Extensions(), LoadAsset);
    return true;
}();
}  // namespace

}  // namespace engine
