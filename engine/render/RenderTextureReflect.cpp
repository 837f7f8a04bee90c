// Render textures by resource path, from "<Name>.rendertexture.json": {"width": 512, "height": 512,
// "depth": 24}. Cameras naming the same path draw into the same texture.

#include "engine/content/ContentLog.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Width and height come from the Sprite base, depth from RenderTexture itself.
ENGINE_REFLECT(RenderTexture, ENGINE_FIELD(width), ENGINE_FIELD(height), ENGINE_FIELD(depth));

namespace {

std::shared_ptr<Resource> LoadRenderTexture(const std::filesystem::path& file, const std::string&) {
    Json j;
    if (!json::ReadFile(file, j)) return nullptr;
    const std::string f = file.string();
    // Holds 256x256 with a depth of 24 until the file's values are read in.
    auto texture = std::make_shared<RenderTexture>(256, 256);
    reflect::FromJson(j, *texture, f);
    // A bad size fails the load, since no size can be assumed, while a bad depth below is reported
    // and replaced: 512x0 gives null, depth 32 gives 24.
    if (texture->width <= 0 || texture->height <= 0) {
        content::ReportProblem(f + ": width and height must be positive, got " +
                               std::to_string(texture->width) + "x" + std::to_string(texture->height));
        return nullptr;
    }
    if (texture->depth != 0 && texture->depth != 16 && texture->depth != 24) {
        content::ReportProblem(f + ": depth must be 0, 16 or 24, got " + std::to_string(texture->depth) +
                               "; using 24");
        texture->depth = 24;
    }
    return texture;
}

// The lambda runs during static initialisation, which registers the loader without an explicit
// call. The constant exists just to trigger it.
const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<RenderTexture>({".rendertexture.json"}, LoadRenderTexture);
    return true;
}();

}  // namespace
}  // namespace engine
