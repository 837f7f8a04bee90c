#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Reads Wavefront OBJ geometry: v, vt, vn and f (polygons become fans; negative indices count back), with a
// new submesh at each usemtl. OBJ is right-handed, so x is mirrored and the winding reversed to keep fronts
// outside. Missing normals are computed. Bad lines are logged with their number and skipped; a file without
// a usable face gives none.
std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view nameForLog = "mesh");
std::shared_ptr<Mesh> LoadObj(const std::filesystem::path& file);

}  // namespace engine
