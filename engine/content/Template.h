#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/JsonFwd.h"
#include "engine/content/Resource.h"

namespace engine {

// A resource path named by a field, with where it was named (for content checks).
struct ResourceRef {
    std::type_index type = typeid(void);
    std::string path;
    std::string where;
};

// A tree of objects loaded from "<Path>.json" (see engine/content/FORMAT.md): names, tags, layers, active
// flags, transforms, components with their reflected fields, children and nested template instances.
// Content is decoded and checked once when the template loads; engine::Instantiate builds copies.
class Template : public Resource {
public:
    Template();
    ~Template() override;

    // Reads a template (one root object) or a scene ({"roots": [...]}) file. Problems are logged; the
    // pieces they concern are left out. Null only when nothing usable is in the file.
    static std::shared_ptr<Template> LoadFile(const std::filesystem::path& file, bool scene = false);
    // The same from JSON already in memory; `file` names it in problem lines.
    static std::shared_ptr<Template> FromJson(const Json& json, const std::string& file, bool scene = false);

    const std::filesystem::path& file() const;
    bool isScene() const;
    // Objects one instance creates.
    size_t objectCount() const;
    // The names of the top-level objects (one for a template).
    std::vector<std::string> rootNames() const;

    // The value the template gives a field, addressed like an override ("Body/Head:Monster._level", or
    // "Monster._level" on the root), as content JSON; null when it keeps the type's default.
    Json GetField(std::string_view key) const;
    // Changes what later instances get (instances made before keep their values). Logged and false when
    // the key or the value is bad.
    bool SetField(std::string_view key, const Json& value);

    // Every resource named by the template's fields, nested instances included.
    const std::vector<ResourceRef>& resourceRefs() const;

    struct Data;
    const Data& data() const { return *data_; }
    Data& data() { return *data_; }

private:
    std::unique_ptr<Data> data_;
};

}  // namespace engine
