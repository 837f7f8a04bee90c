// Materials by resource path, from "<Name>.mat.json" or "<Name>.material.json":
//   {"shader": "Standard", "color": "#FF8800", "mainTexture": "Sprites/Grass", "renderQueue": 2000,
//    "floats": {"_Glossiness": 0.2}, "colors": {"_EmissionColor": "#000000"},
//    "textures": {"_Tex2": {"texture": "Sky/Night", "offset": [0, 0], "scale": [2, 1]}}}
// A bad entry is logged and left out; the rest of the material loads.

#include "engine/content/ContentLog.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// A texture is its sprite path, or {"texture": path, "offset": [x, y], "scale": [x, y]}.
void ReadTexture(Material& m, const std::string& property, const Json& value, const std::string& where) {
    // Anything that is not an object is handed over as a sprite path, so this form leaves the
    // property's offset and scale alone.
    if (!value.is_object()) {
        std::shared_ptr<Sprite> texture;
        if (reflect::FromJson(value, texture, where)) m.SetTexture(property, std::move(texture));
        return;
    }
    // Each part is set only when its own value reads, so a bad offset does not cost the texture or
    // the scale.
    for (auto& [key, v] : value.items()) {
        std::string at = where + "." + key;
        if (key == "texture") {
            std::shared_ptr<Sprite> texture;
            if (reflect::FromJson(v, texture, at)) m.SetTexture(property, std::move(texture));
        } else if (key == "offset") {
            Vector2 offset{0};
            if (reflect::FromJson(v, offset, at)) m.SetTextureOffset(property, offset);
        } else if (key == "scale") {
            Vector2 scale{1};
            if (reflect::FromJson(v, scale, at)) m.SetTextureScale(property, scale);
        } else {
            content::ReportProblem(at + ": unknown texture key '" + key + "' (texture, offset, scale)");
        }
    }
}

// "floats", "colors" and "textures" are objects of property name to value.
template <class F>
void ReadNamed(const Json& value, const std::string& where, F&& read) {
    // Reports once for the whole list and reads nothing from it. Otherwise `read` gets the entry's
    // own place, such as "floats._Glossiness" after the file name, for its messages.
    if (!value.is_object()) {
        content::ReportProblem(where + ": expected an object of property name to value");
        return;
    }
    for (auto& [name, v] : value.items())
        read(name, v, where + "." + name);
}

// Returns null only when the file can't be read or its root is not an object. Later problems are
// reported and the material is still returned.
std::shared_ptr<Resource> LoadMaterial(const std::filesystem::path& file, const std::string& resourcePath) {
    Json j;
    if (!json::ReadFile(file, j)) return nullptr;
    const std::string f = file.string();
    if (!j.is_object()) {
        content::ReportProblem(f +
                               ": a material is an object (shader, color, mainTexture, renderQueue, floats, "
                               "colors, textures)");
        return nullptr;
    }
    std::string shader = Material::kDefaultShader;
    // The shader is looked up ahead of the other keys because Create fills in that shader's
    // defaults, which the file's own values must then overwrite.
    if (auto it = j.find("shader"); it != j.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            shader = it->get<std::string>();
        else
            content::ReportProblem(f + ": shader: expected a shader name; using " + shader);
        // An unknown name is kept, not replaced by the default. A file without a "shader" key
        // skips this check.
        if (!Material::IsShaderDefined(shader))
            content::ReportProblem(f + ": shader: unknown shader '" + shader +
                                   "'; the material has only the properties its file gives");
    }
    auto m = Material::Create(shader);
    // The name is the last part of the path: "Props/Crate" gives "Crate", and a path without a
    // slash is used whole.
    size_t slash = resourcePath.rfind('/');
    m->name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    for (auto& [key, value] : j.items()) {
        std::string where = f + ": " + key;
        if (key == "shader") {
            // Already handled above; without this branch the key would be reported as unknown.
            continue;
        } else if (key == "color") {
            Color c;
            if (reflect::FromJson(value, c, where)) m->SetColor(c);
        } else if (key == "mainTexture") {
            // Goes through the same reader as "textures", so the object form with offset and scale
            // works here too.
            ReadTexture(*m, "_MainTex", value, where);
        } else if (key == "renderQueue") {
            int queue = -1;
            if (reflect::FromJson(value, queue, where)) m->SetRenderQueue(queue);
        } else if (key == "floats") {
            ReadNamed(value, where, [&](const std::string& name, const Json& v, const std::string& at) {
                float x = 0;
                if (reflect::FromJson(v, x, at)) m->SetFloat(name, x);
            });
        } else if (key == "colors") {
            // "color" and a "_Color" entry in this list write the same property, so whichever is
            // visited later wins.
            ReadNamed(value, where, [&](const std::string& name, const Json& v, const std::string& at) {
                Color c;
                if (reflect::FromJson(v, c, at)) m->SetColor(name, c);
            });
        } else if (key == "textures") {
            ReadNamed(value, where, [&](const std::string& name, const Json& v, const std::string& at) {
                ReadTexture(*m, name, v, at);
            });
        } else {
            content::ReportProblem(where + ": unknown key '" + key +
                                   "' (shader, color, mainTexture, renderQueue, floats, colors, textures)");
        }
    }
    return m;
}

// The initialiser runs for its side effect, registering the loader for both file endings. The bool
// only gives it something to initialise.
const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<Material>({".mat.json", ".material.json"}, LoadMaterial);
    return true;
}();

}  // namespace
}  // namespace engine
