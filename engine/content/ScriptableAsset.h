#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/Resource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// A configuration asset: a record of reflected fields loaded from "<Name>.asset.json", whose "type" names
// the registered asset type. Derive from it, register the type and its fields in its .cpp:
//   ENGINE_REGISTER_ASSET(MFConfig);
//   ENGINE_REFLECT(MFConfig, ENGINE_FIELD(gameMfId), ENGINE_FIELD(SoundEffect), ...);
// then Resources::Load<MFConfig>("MFConfig") (or Load<ScriptableAsset>) gives the one shared instance.
class ScriptableAsset : public Resource {
public:
    // The registered type name ("MFConfig").
    std::string typeName() const;
};

struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<ScriptableAsset>()> factory;
    bool (*isA)(const ScriptableAsset&) = nullptr;
};

class AssetRegistry {
public:
    template <class T>
    static const AssetType& Register(std::string name) {
        static_assert(std::is_base_of_v<ScriptableAsset, T>, "assets derive from engine::ScriptableAsset");
        AssetType info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.factory = [] { return std::shared_ptr<ScriptableAsset>(std::make_shared<T>()); };
        info.isA = [](const ScriptableAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
        return Add(std::move(info));
    }
    static const AssetType* Find(std::string_view name);
    static const AssetType* Find(std::type_index type);

private:
    // Also registers the type's resource loader.
    static const AssetType& Add(AssetType info);
};

}  // namespace engine

#define ENGINE_REGISTER_ASSET(Type)                                                                    \
    static const ::engine::AssetType& ENGINE_CONCAT(engine_asset_reg_, __COUNTER__) [[maybe_unused]] = \
        ::engine::AssetRegistry::Register<Type>(#Type)
