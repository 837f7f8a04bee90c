/*
 * Stores a material as a shader name plus named float, colour and texture properties, with a
 * shared table of default properties for each known shader. Construction and SetShader() copy in
 * the defaults the material lacks, after which it no longer depends on the table. Getters warn and
 * return a neutral value for a missing property, while setters add it. The setters here raise
 * version_ even when the value is unchanged, so comparing versions reveals that one was called,
 * not that something differs.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Default properties of the shaders every backend draws. The table is built on first use so that static
// initialisation order does not matter.
std::map<std::string, Material, std::less<>>& shaderTable() {
    // The transparent comparator lets find() take a string_view without building a string.
    static std::map<std::string, Material, std::less<>> table = [] {
        std::map<std::string, Material, std::less<>> t;
        auto define = [&t](const std::string& name, auto fill) {
            Material m("");
            fill(m);
            t.insert_or_assign(name, m);
        };
        define("Standard", [](Material& m) {
            m.SetColor("_Color", Color::white());
            m.SetTexture("_MainTex", nullptr);
            m.SetFloat("_Glossiness", 0.5f);
            m.SetFloat("_Metallic", 0.f);
            m.SetColor("_EmissionColor", Color::black());
        });
        define("Unlit/Color", [](Material& m) { m.SetColor("_Color", Color::white()); });
        define("Unlit/Texture", [](Material& m) { m.SetTexture("_MainTex", nullptr); });
        define("Unlit/Transparent", [](Material& m) {
            m.SetColor("_Color", Color::white());
            m.SetTexture("_MainTex", nullptr);
        });
        define("Sprites/Default", [](Material& m) {
            m.SetColor("_Color", Color::white());
            m.SetTexture("_MainTex", nullptr);
        });
        define("Particles/Alpha Blended", [](Material& m) {
            m.SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f));
            m.SetTexture("_MainTex", nullptr);
        });
        define("Particles/Additive", [](Material& m) {
            m.SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f));
            m.SetTexture("_MainTex", nullptr);
        });
        // Two sky pictures blended by _CubemapTransition, tinted, exposed and fogged towards the horizon.
        define("Skybox/Blend", [](Material& m) {
            m.SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f));
            m.SetFloat("_Exposure", 1.f);
            m.SetFloat("_CubemapTransition", 0.f);
            m.SetFloat("_FogIntensity", 0.f);
            m.SetTexture("_Tex", nullptr);
            m.SetTexture("_Tex2", nullptr);
        });
        define("Outline", [](Material& m) {
            m.SetColor("_OutlineColor", Color::white());
            m.SetFloat("_OutlineWidth", 2.f);
        });
        return t;
    }();
    return table;
}

template <class List>
auto* FindIn(List& list, std::string_view name) {
    for (auto& p : list)
        if (p.name == name) return &p;
    // The cast gives both returns the same pointer type, const or not to match the list, which the
    // deduced return type requires. The pointer is good only until the list grows or is
    // reassigned.
    return static_cast<decltype(&list[0])>(nullptr);
}

}  // namespace

Material::Material() : Material(kDefaultShader) {}

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {
    name = shader_;
    // Materials built while shaderTable() is still filling itself must not look anything up in it:
    // that would re-enter the initialisation of its static, which is undefined behaviour. An empty
    // shader name is the way to skip the lookup.
    if (!shader_.empty()) AddDefaultsOf(shader_);
}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

std::shared_ptr<Material> Material::Copy(const Material& source) {
    return std::make_shared<Material>(source);
}

// Replaces an earlier definition of the same name. Materials already made keep the values they
// copied; only later constructions and SetShader() calls see the new defaults.
void Material::DefineShader(const std::string& shaderName, const Material& defaults) {
    shaderTable().insert_or_assign(shaderName, defaults);
}

bool Material::IsShaderDefined(std::string_view shaderName) {
    auto& t = shaderTable();
    return t.find(shaderName) != t.end();
}

void Material::SetShader(std::string shaderName) {
    shader_ = std::move(shaderName);
    // Existing properties win over the new shader's defaults, and those it does not define are
    // kept. A red "Standard" material switched to "Unlit/Color" stays red and still holds
    // _Glossiness. The material's name does not change either.
    AddDefaultsOf(shader_);
    ++version_;
}

void Material::AddDefaultsOf(std::string_view shaderName) {
    auto& t = shaderTable();
    auto it = t.find(shaderName);
    // An unknown shader is accepted silently and adds no properties; the first sign is then a
    // getter's warning. IsShaderDefined() can tell beforehand.
    if (it == t.end()) return;
    const Material& d = it->second;
    for (auto& f : d.floats_)
        if (!FindFloat(f.name)) floats_.push_back(f);
    for (auto& c : d.colors_)
        if (!FindColor(c.name)) colors_.push_back(c);
    for (auto& tex : d.textures_)
        if (!FindTexture(tex.name)) textures_.push_back(tex);
}

const Material::FloatProperty* Material::FindFloat(std::string_view n) const {
    return FindIn(floats_, n);
}
const Material::ColorProperty* Material::FindColor(std::string_view n) const {
    return FindIn(colors_, n);
}
const Material::TextureProperty* Material::FindTexture(std::string_view n) const {
    return FindIn(textures_, n);
}

void Material::WarnMissing(const char* kind, std::string_view prop) const {
    Log::Warning("Material '" + name + "' has no " + kind + " property '" + std::string(prop) + "'");
}

// The warning is logged on each call, not once, so code that reads an optional property every
// frame should ask HasProperty() first.
float Material::GetFloat(std::string_view n) const {
    if (auto* p = FindFloat(n)) return p->value;
    WarnMissing("float", n);
    return 0.f;
}

void Material::SetFloat(std::string_view n, float value) {
    if (auto* p = FindIn(floats_, n))
        p->value = value;
    else
        floats_.push_back({std::string(n), value});
    ++version_;
}

Color Material::GetColor(std::string_view n) const {
    if (auto* p = FindColor(n)) return p->value;
    WarnMissing("colour", n);
    return Color::clear();
}

void Material::SetColor(std::string_view n, const Color& value) {
    if (auto* p = FindIn(colors_, n))
        p->value = value;
    else
        colors_.push_back({std::string(n), value});
    ++version_;
}

// Finds the texture property or adds one with no texture, offset (0, 0) and scale (1, 1). The
// three texture setters share it, so offset and scale may be set before the texture and survive a
// change of texture. Use the reference at once, since adding another property can move the list's
// storage.
Material::TextureProperty& Material::TextureSlot(std::string_view n) {
    if (auto* p = FindIn(textures_, n)) return *p;
    textures_.push_back({std::string(n), nullptr, {0, 0}, {1, 1}});
    return textures_.back();
}

std::shared_ptr<Sprite> Material::GetTexture(std::string_view n) const {
    if (auto* p = FindTexture(n)) return p->texture;
    WarnMissing("texture", n);
    return nullptr;
}

void Material::SetTexture(std::string_view n, std::shared_ptr<Sprite> texture) {
    TextureSlot(n).texture = std::move(texture);
    ++version_;
}

Vector2 Material::GetTextureOffset(std::string_view n) const {
    if (auto* p = FindTexture(n)) return p->offset;
    WarnMissing("texture", n);
    return {0, 0};
}

void Material::SetTextureOffset(std::string_view n, const Vector2& offset) {
    TextureSlot(n).offset = offset;
    ++version_;
}

Vector2 Material::GetTextureScale(std::string_view n) const {
    if (auto* p = FindTexture(n)) return p->scale;
    WarnMissing("texture", n);
    return {1, 1};
}

void Material::SetTextureScale(std::string_view n, const Vector2& scale) {
    TextureSlot(n).scale = scale;
    ++version_;
}

// Tells whether the property exists under one of the three kinds, not whether it holds anything:
// "_MainTex" on a new "Standard" material counts although its texture is null. Unlike the getters,
// it logs nothing.
bool Material::HasProperty(std::string_view n) const {
    return FindFloat(n) || FindColor(n) || FindTexture(n);
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    ++version_;
}

}  // namespace engine
