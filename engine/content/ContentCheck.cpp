/*
 * Checks content by really loading it and gathering what ReportProblem is told meanwhile. Check
 * points Resources at the given roots, lists their files, loads assets and templates, then the
 * resources those templates name, and last the scenes with theirs. A ProblemCollector spans the
 * whole run, and the former roots are put back at the end. CheckAll only works out the folders for
 * Check.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/content/ContentLog.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/content/ScriptableAsset.h"
#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine::content {
namespace {

// Binary mode keeps the bytes as they are; false means the file could not be opened.
bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Resource path and full extension (from the first dot) of a file under a root.
bool Split(const std::filesystem::path& root, const std::filesystem::path& file, std::string& path,
           std::string& ext) {
    std::string name = file.filename().string();
    size_t dot = name.find('.');
    // Names without a dot, or starting with one, have no resource path.
    if (dot == std::string::npos || dot == 0) return false;
    ext = name.substr(dot);
    std::filesystem::path rel = std::filesystem::relative(file.parent_path(), root);
    std::string dir = rel.generic_string();
    // Under root "R", "R/ui/panel.asset.json" gives path "ui/panel" and extension ".asset.json". A
    // file directly in the root has "." as its folder and keeps its bare name.
    path = dir.empty() || dir == "." ? name.substr(0, dot) : dir + "/" + name.substr(0, dot);
    return true;
}

// A nested template's references come again with every template that nests it; each is checked once.
void LoadRefs(const std::vector<ResourceRef>& refs, CheckReport& report, std::set<std::string>& seen) {
    for (const ResourceRef& r : refs) {
        // The same path named from two places counts twice, so each place gets its own problem
        // line.
        if (!seen.insert(r.where + "\n" + r.path).second) continue;
        ++report.resources;
        if (!Resources::Load(r.type, r.path))
            ReportProblem(r.where + ": " + TypeRegistry::NameOf(r.type) + " '" + r.path + "' did not load");
    }
}
}  // namespace

bool LooksLikeTemplate(const Json& j) {
    if (!j.is_object()) return false;
    for (const char* key : {"components", "children", "template", "transform"})
        if (j.contains(key)) return true;
    // Without a telling key the object must have a text name and nothing but object keys: {"name":
    // "Door", "layer": 3} is a template, {"name": "Door", "price": 5} is data.
    if (!j.contains("name") || !j["name"].is_string()) return false;
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "tag" && key != "layer" && key != "active") return false;
    return true;
}

CheckReport Check(const std::vector<std::filesystem::path>& resourceRoots,
                  const std::vector<std::filesystem::path>& sceneFolders) {
    CheckReport report;
    std::vector<std::filesystem::path> previous = Resources::roots();
    Resources::SetRoots(resourceRoots);
    {
        // Lives in its own block, so it ends, and hands its problems to any outer collector,
        // before the roots are restored.
        ProblemCollector collector;
        for (const auto& folders : {resourceRoots, sceneFolders})
            for (const auto& folder : folders) {
                std::error_code ec;
                // Only reported here; the walks below take an error code, so a missing folder
                // yields no files instead of throwing.
                if (!std::filesystem::is_directory(folder, ec))
                    ReportProblem(folder.string() + ": not a folder");
            }
        // Resource path -> extension -> file; a later root replaces an earlier one, as Resources loads.
        std::map<std::string, std::map<std::string, std::filesystem::path>> files;
        for (const auto& root : resourceRoots) {
            std::error_code ec;
            std::filesystem::recursive_directory_iterator it(root, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                std::string path, ext;
                // Other files are left out of the check, even when a template names them; those
                // are loaded through LoadRefs.
                if (Split(root, it->path(), path, ext) && (ext == ".json" || ext == ".asset.json"))
                    files[path][ext] = it->path();
            }
        }
        std::vector<std::shared_ptr<Template>> templates;
        for (auto& [path, byExt] : files) {
            // One path may have both kinds of file, so an asset doesn't end the turn: its ".json"
            // is looked at next.
            if (byExt.count(".asset.json")) {
                ++report.assets;
                Resources::Load<ScriptableAsset>(path);
            }
            auto json = byExt.find(".json");
            if (json == byExt.end()) continue;
            std::string text;
            Json parsed;
            if (!ReadText(json->second, text)) {
                ReportProblem(json->second.string() + ": cannot be read");
                continue;
            }
            // A malformed file may be either; loading it as a template reports it once and caches the
            // failure.
            bool parsedOk = json::ParseQuiet(text, parsed);
            // Well-formed data files are passed over without being counted.
            if (parsedOk && !LooksLikeTemplate(parsed)) continue;
            ++report.templates;
            // Held until every template has been loaded, as their references are only followed
            // afterwards.
            if (auto t = Resources::Load<Template>(path)) templates.push_back(std::move(t));
        }
        // Shared by templates and scenes, so a reference already checked through a template isn't
        // checked again for a scene that nests it.
        std::set<std::string> seen;
        for (auto& t : templates)
            LoadRefs(t->resourceRefs(), report, seen);
        for (const auto& folder : sceneFolders) {
            std::error_code ec;
            std::vector<std::filesystem::path> scenes;
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec) && it->path().extension() == ".json")
                    scenes.push_back(it->path());
            // Directory order is unspecified; sorting makes the problems come in the same order on
            // each run.
            std::sort(scenes.begin(), scenes.end());
            for (const auto& file : scenes) {
                ++report.scenes;
                if (auto scene = Template::LoadFile(file, true))
                    LoadRefs(scene->resourceRefs(), report, seen);
            }
        }
        // Copied while the collector still exists.
        report.problems = collector.problems();
    }
    Resources::SetRoots(previous);
    return report;
}

CheckReport CheckAll(const std::filesystem::path& contentDir,
                     const std::vector<std::filesystem::path>& extraRoots) {
    std::vector<std::filesystem::path> roots{contentDir / "Resources"};
    // Extra roots come last, so their files replace those of the same path and extension in the
    // content folder.
    roots.insert(roots.end(), extraRoots.begin(), extraRoots.end());
    // A content folder without scenes is valid (a mod may ship resources only).
    std::vector<std::filesystem::path> scenes;
    std::error_code ec;
    // Check would report a missing scene folder as a problem, so it is passed on only if it
    // exists.
    if (std::filesystem::is_directory(contentDir / "Scenes", ec)) scenes.push_back(contentDir / "Scenes");
    return Check(roots, scenes);
}

}  // namespace engine::content
