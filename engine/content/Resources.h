#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Resource.h"

namespace engine {

// Loads resources by path without extension from an ordered list of roots (the shipped content, generated
// content, a --content overlay: a later root wins). Each resource type has a loader registered by the module
// that owns the type (audio clips by engine/audio; text, templates, assets and PNG sprites by
// engine/content). Loaded resources are cached, failures too (a broken file is reported once); SetRoots and
// ClearCache reset it.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Resource>(const std::filesystem::path& file,
                                                           const std::string& resourcePath)>;

    // Extensions with the dot (".wav"); the first extension found for a path wins.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
    }

    // A resource that needs no file (the primitive meshes, "Primitive/Cube"): made on its first load and kept
    // for the process. It wins over a file of the same path, outlives SetRoots and ClearCache, and is not
    // listed by LoadAll.
    using Maker = std::function<std::shared_ptr<Resource>()>;
    static void RegisterBuiltin(std::type_index type, std::string path, Maker make);
    template <class T>
    static void RegisterBuiltin(std::string path, Maker make) {
        RegisterBuiltin(typeid(T), std::move(path), std::move(make));
    }

    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(std::filesystem::path root);
    static const std::vector<std::filesystem::path>& roots();
    static void ClearCache();
    // Drops cached resources nobody else holds.
    static void UnloadUnused();
    static bool HasLoader(std::type_index type);

    // None (and no log line) when absent; a file that fails to load is logged.
    static std::shared_ptr<Resource> Load(std::type_index type, std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), path));
    }
    // Every resource of the type directly in the folder, keyed by name in a stable (name) order; when roots
    // hold the same name, the later root wins.
    static std::vector<std::shared_ptr<Resource>> LoadAll(std::type_index type, std::string_view folder);
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : LoadAll(typeid(T), folder))
            if (auto t = std::dynamic_pointer_cast<T>(r)) out.push_back(std::move(t));
        return out;
    }
    // Whether Load finds something at the path: a built-in or a file under a root.
    static bool Exists(std::type_index type, std::string_view path);
    template <class T>
    static bool Exists(std::string_view path) {
        return Exists(typeid(T), path);
    }
    // The file a resource path resolves to, or empty (built-ins have none).
    static std::filesystem::path Resolve(std::type_index type, std::string_view path);
    template <class T>
    static std::filesystem::path Resolve(std::string_view path) {
        return Resolve(typeid(T), path);
    }
};

}  // namespace engine
