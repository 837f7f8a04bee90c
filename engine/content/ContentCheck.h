#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/JsonFwd.h"

namespace engine::content {

struct CheckReport {
    std::vector<std::string> problems;  // one line each, as logged (without the "[Content] " prefix)
    int templates = 0;
    int assets = 0;
    int scenes = 0;
    int resources = 0;  // resources named by fields, loaded
    bool ok() const { return problems.empty(); }
};

// Loads every template and configuration asset under the resource roots and every scene in the scene
// folders, decodes every field, resolves every object reference and loads every resource the fields name.
// Each problem is logged once and returned. Resources' roots are restored afterwards (its cache is cleared).
CheckReport Check(const std::vector<std::filesystem::path>& resourceRoots,
                  const std::vector<std::filesystem::path>& sceneFolders);
// The same for a content folder: "<dir>/Resources" then `extraRoots` (generated content, an overlay), and
// the scenes of "<dir>/Scenes".
CheckReport CheckAll(const std::filesystem::path& contentDir,
                     const std::vector<std::filesystem::path>& extraRoots = {});

// Whether a parsed .json resource is a template (an object tree) rather than data read as text: an object
// with "components", "children", "template" or "transform", or one whose keys are all object keys.
bool LooksLikeTemplate(const Json& json);

}  // namespace engine::content
