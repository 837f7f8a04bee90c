#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/TypeRegistry.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen::Loomkit {

// Loads what ships with the application by resource path (relative to the resources root, no extension).
// Its debug lines are gated by the configuration's LKResourceLoad category while the game runs.
class AResourcesManager {
public:
    // None when absent.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return engine::Resources::Load<T>(path);
    }

    // Every resource of type T in the folder, keyed by asset name; a later asset of one name wins. Folder
    // resources load in name order, which is the map's order.
    template <class T>
    static std::map<std::string, std::shared_ptr<T>> LoadDictionary(std::string_view path) {
        std::map<std::string, std::shared_ptr<T>> out;
        for (auto& r : engine::Resources::LoadAll<T>(path))
            out[r->name] = r;
        DebugLog(LoadedLine(path, out.size(), engine::TypeRegistry::NameOf(typeid(T))));
        return out;
    }

    // path + startIndex, path + (startIndex + 1), ... while each exists.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadIterator(std::string_view path, int startIndex) {
        std::vector<std::shared_ptr<T>> out;
        for (int i = startIndex;; ++i) {
            auto r = engine::Resources::Load<T>(std::string(path) + std::to_string(i));
            if (!r) break;
            out.push_back(std::move(r));
        }
        DebugLog(LoadedLine(path, out.size(), engine::TypeRegistry::NameOf(typeid(T))));
        return out;
    }

    // The JSON of the text resource read as T; T's default when the resource is absent or unreadable.
    template <class T>
    static T LoadJson(std::string_view file) {
        auto text = engine::Resources::Load<engine::TextAsset>(file);
        if (!text) {
            DebugLog("[JSON]: " + std::string(file) + " not found !");
            return T{};
        }
        engine::Json json = engine::json::Parse(text->text, file);
        T out{};
        if (json.is_discarded() || !ADataManager::FromJsonValue(json, out)) return T{};
        return out;
    }

    // Drops the loader's cache; assets still held elsewhere stay alive with their holders.
    static void UnloadUnusedAssets();

private:
    static std::string LoadedLine(std::string_view path, size_t count, const std::string& typeName);
    static void DebugLog(const std::string& message);
};

}  // namespace Mirafen::Loomkit
