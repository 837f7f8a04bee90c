// Sprites from PNG files, decoded by Debian's compiled stb_image (no STB_IMAGE_IMPLEMENTATION here).
#include <stb_image.h>

#include "engine/content/ContentLog.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"

namespace engine {
namespace {
// An optional "<Name>.sprite.json" beside the picture gives its pivot and nine-slice borders.
void ReadSidecar(const std::filesystem::path& png, Sprite& sprite) {
    std::filesystem::path side = png;
    // "Hero.png" becomes "Hero.sprite.json" in the same folder.
    side.replace_extension(".sprite.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(side, ec)) return;
    Json j;
    if (!json::ReadFile(side, j)) return;
    if (!j.is_object()) {
        content::ReportProblem(side.string() + ": expected an object with \"pivot\" and \"border\"");
        return;
    }
    // Checks the whole list before writing, so a bad entry such as [0.5, "x"] leaves both values
    // at their defaults.
    auto numbers = [&](const char* key, float* out, size_t n) {
        if (!j.contains(key)) return;
        const Json& v = j[key];
        bool ok = v.is_array() && v.size() == n;
        for (size_t i = 0; ok && i < n; ++i)
            ok = v[i].is_number();
        if (!ok) {
            content::ReportProblem(side.string() + ": \"" + key + "\" expects " + std::to_string(n) +
                                   " numbers");
            return;
        }
        for (size_t i = 0; i < n; ++i)
            out[i] = v[i].get<float>();
    };
    // The lambda writes through a float pointer starting at x, so the vector's members must lie
    // next to each other in order.
    numbers("pivot", &sprite.pivot.x, 2);
    numbers("border", &sprite.border.x, 4);
    for (auto& [key, value] : j.items())
        if (key != "pivot" && key != "border")
            content::ReportProblem(side.string() + ": unknown key '" + key + "'");
}

// Reports a file it cannot read, unless the caller takes the reason for its own line.
bool Decode(const std::filesystem::path& file, int& w, int& h, std::vector<uint8_t>& pixels,
            std::string* whyNot = nullptr) {
    int channels = 0;
    // Asking for 4 channels makes stb_image deliver RGBA whatever the file holds; channels
    // receives the file's own count and is not used.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        std::string why = std::string("not a readable PNG (") + (reason ? reason : "unknown reason") + ")";
        if (whyNot)
            *whyNot = why;
        else
            content::ReportProblem(file.string() + ": " + why);
        return false;
    }
    // Copied, because stb_image's buffer has to go back through stbi_image_free. A 16x8 picture
    // takes 16 * 8 * 4 = 512 bytes.
    pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

// A picture that decodes is returned even if its sidecar has mistakes. The resource path is
// ignored, as Resources::Load fills in an empty path and name.
std::shared_ptr<Resource> LoadPng(const std::filesystem::path& file, const std::string&) {
    auto sprite = std::make_shared<Sprite>();
    if (!Decode(file, sprite->width, sprite->height, sprite->pixels)) return nullptr;
    sprite->version = 1;
    sprite->sourceFile = file;
    ReadSidecar(file, *sprite);
    return sprite;
}

const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<Sprite>({".png"}, LoadPng);
    return true;
}();
}  // namespace

bool Sprite::hasPicture() const {
    if (width <= 0 || height <= 0) return false;
    // After a release the vector is empty, so the answer rests on whether the file has failed to
    // give the picture back.
    return released_ ? !lost_ : pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

void Sprite::ReleasePixels() {
    if (sourceFile.empty() || released_ || !hasPicture()) return;
    released_ = true;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels);
}

// Takes a released sprite back to held, or on to lost, which is final: later calls return false
// without reading the file or logging again.
bool Sprite::EnsurePixels() {
    if (!released_) return hasPicture();
    if (lost_) return false;
    int w = 0, h = 0;
    // Decoded into locals, so a failed or wrongly sized read leaves the sprite's own size as it
    // was.
    std::vector<uint8_t> again;
    std::string why;
    if (Decode(sourceFile, w, h, again, &why)) {
        if (w == width && h == height) {
            pixels = std::move(again);
            released_ = false;
            return true;
        }
        why = "it is " + std::to_string(w) + "x" + std::to_string(h) + " now";
    }
    lost_ = true;
    content::ReportProblem(sourceFile.string() + ": the picture of sprite '" + name +
                           "' cannot be read again (" + why + "); it is drawn blank");
    return false;
}

}  // namespace engine
