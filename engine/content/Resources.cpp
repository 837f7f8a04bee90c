/*
 * Turns a type and an extensionless path into a shared object, trying built-ins first, then the
 * cache, then a file found under the roots. All of it works on one process-wide State keyed by
 * type and normalized path, so the same path under two types gives two entries. Load does the work
 * and may be re-entered by a loader that needs other resources; a stack of keys in progress stops
 * such a chain from looping. Changing roots or loaders empties the cache, since earlier answers
 * may no longer hold.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/content/ContentLog.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

struct Builtin {
    Resources::Maker make;
    std::shared_ptr<Resource> made;
};

struct State {
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, Builtin> builtins;
    // Failed and absent loads are cached as null, so a broken file is reported once.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache;
    std::vector<std::pair<std::type_index, std::string>> loading;
};

// Built on first use, so static initializers in other source files can register loaders before
// anything here has run.
State& state() {
    static State s;
    return s;
}

// Gives each path one spelling for use as a key: "\Sounds\Punch1/" becomes "Sounds/Punch1".
// Repeated slashes inside the path are not collapsed, and a path of slashes alone becomes empty.
std::string Normalize(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t start = p.find_first_not_of('/');
    if (start == std::string::npos) return {};
    size_t end = p.find_last_not_of('/');
    return p.substr(start, end - start + 1);
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error_code overload keeps a path that cannot be queried from throwing; it counts as no file.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    auto& s = state();
    s.loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
    // Results cached under the previous loader or extension list, nulls included, must not be
    // served again.
    s.cache.clear();
}

void Resources::RegisterBuiltin(std::type_index type, std::string path, Maker make) {
    // Registering a path again replaces the maker and forgets the object made before, so the next
    // Load calls the new maker.
    state().builtins[{type, Normalize(path)}] = Builtin{std::move(make), nullptr};
}

bool Resources::Exists(std::type_index type, std::string_view path) {
    return state().builtins.count({type, Normalize(path)}) > 0 || !Resolve(type, path).empty();
}

bool Resources::HasLoader(std::type_index type) {
    return state().loaders.count(type) > 0;
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    state().roots = std::move(roots);
    ClearCache();
}

void Resources::AddRoot(std::filesystem::path root) {
    state().roots.push_back(std::move(root));
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::roots() {
    return state().roots;
}

void Resources::ClearCache() {
    state().cache.clear();
}

void Resources::UnloadUnused() {
    auto& cache = state().cache;
    // A count of 1 means the cache entry is the last owner. Null entries stay, so a failed load is
    // not tried and reported again. A resource held by another cached one can go in this pass only
    // if its holder was erased earlier in it.
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second && it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

std::filesystem::path Resources::Resolve(std::type_index type, std::string_view path) {
    auto& s = state();
    auto it = s.loaders.find(type);
    if (it == s.loaders.end()) return {};
    std::string p = Normalize(path);
    if (p.empty()) return {};
    // Roots are the outer loop, so a later root wins even when its file has a less preferred
    // extension than the one in an earlier root.
    for (auto root = s.roots.rbegin(); root != s.roots.rend(); ++root)
        for (const std::string& ext : it->second.extensions) {
            // The extension is appended, not replaced, so a dot in the path is kept: "Boss.v2"
            // looks for "Boss.v2.png".
            std::filesystem::path file = *root / (p + ext);
            if (IsFile(file)) return file;
        }
    return {};
}

std::shared_ptr<Resource> Resources::Load(std::type_index type, std::string_view path) {
    auto& s = state();
    std::string p = Normalize(path);
    auto key = std::make_pair(type, p);
    if (auto builtin = s.builtins.find(key); builtin != s.builtins.end()) {
        Builtin& b = builtin->second;
        // A maker that returns null is asked again at the next load.
        if (!b.made && b.make) {
            b.made = b.make();
            if (b.made && b.made->path.empty()) b.made->path = p;
            if (b.made && b.made->name.empty()) b.made->name = LastSegment(p);
        }
        return b.made;
    }
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;
    auto loaderIt = s.loaders.find(type);
    if (loaderIt == s.loaders.end() || p.empty()) return nullptr;
    std::filesystem::path file = Resolve(type, p);
    if (file.empty()) {
        s.cache[key] = nullptr;
        return nullptr;
    }
    // The key is still on the stack when a loader, directly or through others, asks for the
    // resource it is making. Nothing is cached here; the outer load stores its own result when it
    // finishes.
    if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end()) {
        content::ReportProblem(file.string() + ": " + TypeRegistry::NameOf(type) + " '" + p +
                               "' includes itself (circular reference)");
        return nullptr;
    }
    s.loading.push_back(key);
    // Compared after the loader returns, so the general failure line is added only when no error
    // was logged meanwhile.
    int errorsBefore = Log::errorCount();
    std::shared_ptr<Resource> r;
    // Copied: a loader may register loaders (and so rehash the table) while it runs.
    Loader loader = loaderIt->second.loader;
    try {
        r = loader(file, p);
    } catch (const std::exception& e) {
        content::ReportProblem(file.string() + ": loading failed: " + e.what());
        r = nullptr;
    }
    // Reached after a caught std::exception too; a key left behind would make later loads of it
    // look circular.
    s.loading.pop_back();
    if (!r && Log::errorCount() == errorsBefore)
        content::ReportProblem(file.string() + ": could not be loaded as " + TypeRegistry::NameOf(type));
    if (r) {
        if (r->path.empty()) r->path = p;
        if (r->name.empty()) r->name = LastSegment(p);
    }
    s.cache[key] = r;
    return r;
}

std::vector<std::shared_ptr<Resource>> Resources::LoadAll(std::type_index type, std::string_view folder) {
    std::vector<std::shared_ptr<Resource>> out;
    auto& s = state();
    auto loaderIt = s.loaders.find(type);
    if (loaderIt == s.loaders.end()) return out;
    std::vector<std::string> extensions = loaderIt->second.extensions;
    std::string dir = Normalize(folder);
    // The set merges a name found in several roots and sorts the result; Load then picks the
    // winning root.
    std::set<std::string> names;
    for (const auto& root : s.roots) {
        std::error_code ec;
        // A root without this folder sets ec, which skips the loop quietly.
        std::filesystem::directory_iterator it(dir.empty() ? root : root / dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string file = it->path().filename().string();
            // The extension is everything from the first dot, so "X.asset.json" is not a ".json" resource.
            size_t dot = file.find('.');
            if (dot == std::string::npos || dot == 0) continue;
            std::string ext = file.substr(dot);
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                names.insert(file.substr(0, dot));
        }
    }
    for (const std::string& name : names)
        if (auto r = Load(type, dir.empty() ? name : dir + "/" + name)) out.push_back(std::move(r));
    return out;
}

}  // namespace engine
