// Animation content: clip and controller resources, and what templates set on an Animator
// ({"type": "Animator", "controller": "Anims/Fox", "speed": 1, "unscaledTime": false}).

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLog.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Controllers of loaded assets, by address; entries of released assets are dropped as new ones load.
std::unordered_map<const AnimatorController*, std::weak_ptr<AnimatorControllerAsset>>& loaded() {
    static std::unordered_map<const AnimatorController*, std::weak_ptr<AnimatorControllerAsset>> table;
    return table;
}

// Makes the asset findable by its controller's address. The table holds weak references and so
// keeps no asset alive.
void Remember(const std::shared_ptr<AnimatorControllerAsset>& asset) {
    if (!asset || !asset->controller) return;
    auto& table = loaded();
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
    // Assignment replaces an older entry, which matters when a new controller lands at an address
    // that a released one had.
    table[asset->controller.get()] = asset;
}

bool ReadText(const std::filesystem::path& file, std::string& out) {
    // Binary mode hands the parser the bytes as they are on disk, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        content::ReportProblem(file.string() + ": cannot be read");
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// "Anims/Fox" gives "Fox"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Resource> LoadClip(const std::filesystem::path& file, const std::string& resourcePath) {
    std::string text;
    if (!ReadText(file, text)) return nullptr;
    auto clip = anim::ClipFromText(text, file.string());
    if (!clip) return nullptr;
    // A name in the data wins; the resource path only fills in for an empty one.
    if (clip->name.empty()) clip->name = LastSegment(resourcePath);
    auto asset = std::make_shared<AnimationClipAsset>();
    asset->clip = std::move(clip);
    return asset;
}

std::shared_ptr<Resource> LoadController(const std::filesystem::path& file, const std::string& resourcePath) {
    std::string text;
    if (!ReadText(file, text)) return nullptr;
    // Called while the controller is being read, so loading a controller also loads the clips that
    // its states name as resources. A null result is what the reader takes as an unknown clip.
    auto resolve = [](const std::string& name) -> std::shared_ptr<const AnimationClip> {
        auto asset = Resources::Load<AnimationClipAsset>(name);
        if (!asset || !asset->clip) return nullptr;
        // Shares the asset's ownership, so the cache keeps one copy while the controller uses it.
        return std::shared_ptr<const AnimationClip>(asset, asset->clip.get());
    };
    auto controller = anim::ControllerFromText(text, file.string(), resolve);
    if (!controller) return nullptr;
    if (controller->name.empty()) controller->name = LastSegment(resourcePath);
    auto asset = std::make_shared<AnimatorControllerAsset>();
    asset->controller = std::move(controller);
    // Must happen before the asset is handed out, or Of could not lead from the controller's bare
    // pointer back to it.
    Remember(asset);
    return asset;
}

// The initialiser runs during static initialisation and ties each file suffix to its load
// function; the bool exists just to give that call a place.
const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<AnimationClipAsset>({".anim.json"}, LoadClip);
    Resources::RegisterLoader<AnimatorControllerAsset>({".controller.json"}, LoadController);
    return true;
}();

}  // namespace

std::shared_ptr<AnimatorControllerAsset> AnimatorControllerAsset::Of(const AnimatorController* controller) {
    if (!controller) return nullptr;
    auto& table = loaded();
    auto it = table.find(controller);
    if (it == table.end()) return nullptr;
    // Locking yields null once the asset has been released. The address is compared again because
    // the asset's controller may have been replaced since it was remembered, and the entry would
    // then describe the wrong one.
    auto asset = it->second.lock();
    return asset && asset->controller.get() == controller ? asset : nullptr;
}

ENGINE_REFLECT(Animator,
               ENGINE_PROPERTY_AS(
                   "controller",
                   [](const Animator& a) { return AnimatorControllerAsset::Of(a.controller()); },
                   [](Animator& a, std::shared_ptr<AnimatorControllerAsset> asset) {
                       // A missing asset clears the controller, so a template can unset it.
                       if (!asset || !asset->controller) {
                           a.SetController(nullptr);
                           return;
                       }
                       // An asset that did not come through LoadController is not in the table
                       // yet; without this the getter above would return null for the controller
                       // just set.
                       Remember(asset);
                       // Shares the asset's ownership, so the cache keeps this copy while it plays.
                       a.SetController(
                           std::shared_ptr<const AnimatorController>(asset, asset->controller.get()));
                   }),
               ENGINE_PROPERTY(speed, SetSpeed), ENGINE_PROPERTY(unscaledTime, SetUnscaledTime));

}  // namespace engine
