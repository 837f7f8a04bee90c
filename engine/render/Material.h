#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/content/Sprite.h"
#include "engine/math/Math.h"

namespace engine {

// What a renderer draws with: a shader name that the backend understands and named properties (floats,
// colours, textures with offset and scale). Properties live in small flat lists: a material has a handful,
// and a linear search on string_view allocates nothing.
class Material : public Resource {
public:
    struct FloatProperty {
        std::string name;
        float value;
    };
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct TextureProperty {
        std::string name;
        std::shared_ptr<Sprite> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    static constexpr const char* kDefaultShader = "Standard";

    Material();
    // Starts with the shader's default properties when the shader is known (see DefineShader).
    explicit Material(std::string shaderName);
    // A copy of every property; the copy is a material of its own.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    ~Material() override = default;

    static std::shared_ptr<Material> Create(std::string shaderName = kDefaultShader);
    static std::shared_ptr<Material> Copy(const Material& source);

    // Registers the default properties that new materials of a shader start with; a later call replaces them.
    static void DefineShader(const std::string& shaderName, const Material& defaults);
    static bool IsShaderDefined(std::string_view shaderName);

    const std::string& shader() const { return shader_; }
    // Keeps the current properties and adds the new shader's defaults that are missing.
    void SetShader(std::string shaderName);

    // The main colour ("_Color") and main texture ("_MainTex").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Sprite> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Sprite> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

    // A missing property reads as 0, clear, none (with a warning); setting one adds it.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    std::shared_ptr<Sprite> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Sprite> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);

    bool HasProperty(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return FindFloat(name) != nullptr; }
    bool HasColor(std::string_view name) const { return FindColor(name) != nullptr; }
    bool HasTexture(std::string_view name) const { return FindTexture(name) != nullptr; }

    // Draw order bucket for the backend (geometry 2000, transparent 3000); -1 takes the shader's.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);

    // For the backend: every property, and a counter bumped by every change so uploads can be skipped.
    const std::vector<FloatProperty>& floats() const { return floats_; }
    const std::vector<ColorProperty>& colors() const { return colors_; }
    const std::vector<TextureProperty>& textures() const { return textures_; }
    uint64_t version() const { return version_; }

private:
    const FloatProperty* FindFloat(std::string_view name) const;
    const ColorProperty* FindColor(std::string_view name) const;
    const TextureProperty* FindTexture(std::string_view name) const;
    TextureProperty& TextureSlot(std::string_view name);
    void WarnMissing(const char* kind, std::string_view name) const;
    void AddDefaultsOf(std::string_view shaderName);

    std::string shader_;
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
    std::vector<TextureProperty> textures_;
    int renderQueue_ = -1;
    uint64_t version_ = 0;
};

}  // namespace engine
