/*
 * Reads OBJ text line by line into a Mesh. Positions, normals and texture coordinates collect in
 * separate lists, and each face corner picks from them by index; a map turns every distinct
 * combination into one mesh vertex. Coordinates are mirrored and triangles reversed together, so
 * changing one without the other would turn surfaces inside out. Material changes split the
 * indices into submeshes, and normals and bounds are settled after the last line.
 */
#include "engine/render/ObjReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Removing '\r' handles files with Windows line ends, as Split does not treat it as a blank.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits on blanks; the views point into the line.
size_t Split(std::string_view s, std::vector<std::string_view>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out.size();
}

// Infinity and NaN are refused because they would spread into the bounds and computed normals.
bool ParseFloat(std::string_view s, float& out) {
    return ParseNumber(s, out) && std::isfinite(out);
}

// OBJ indices count from 1, and negative ones count back from the newest entry. With a count of 8,
// "1" gives 0, "-1" gives 7, and "0" and "9" fail. The whole text must be a number, and `out` is
// written only on success.
bool ParseIndex(std::string_view s, long count, long& out) {
    long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return false;
    long idx = v > 0 ? v - 1 : count + v;
    if (idx < 0 || idx >= count) return false;
    out = idx;
    return true;
}

// One corner's zero-based position, texture and normal indices; -1 marks a texture or normal that
// the corner does not give.
struct Key {
    long v, t, n;
    bool operator==(const Key& o) const { return v == o.v && t == o.t && n == o.n; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        // Without the multipliers, equal t and n would cancel out, and all such corners of a
        // position would collide.
        return std::hash<long>()(k.v) ^ (std::hash<long>()(k.t) * 31) ^ (std::hash<long>()(k.n) * 1000003);
    }
};

}  // namespace

std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view nameForLog) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(nameForLog);
    std::unordered_map<Key, uint32_t, KeyHash> vertexOf;
    bool anyNormal = false, missingNormal = false, anyUv = false;
    std::vector<std::string_view> tok;
    std::vector<uint32_t> face;
    int lineNo = 0;
    int badLines = 0;

    // Logs only the first ten problems but counts them all for the summary at the end.
    auto bad = [&](const std::string& why) {
        ++badLines;
        if (badLines <= 10)
            Log::Warning("OBJ '" + std::string(nameForLog) + "' line " + std::to_string(lineNo) + ": " + why);
    };

    size_t pos = 0;
    // A last line without a newline is still read; pos is then set past the size to end the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        Split(line, tok);
        // The trimmed line is not empty, so there is at least one token.
        std::string_view kw = tok[0];
        if (kw == "v" || kw == "vn") {
            float x, y, z;
            if (tok.size() < 4 || !ParseFloat(tok[1], x) || !ParseFloat(tok[2], y) ||
                !ParseFloat(tok[3], z)) {
                bad("expected three numbers after '" + std::string(kw) + "'");
                continue;
            }
            // Mirror x to go from right-handed to left-handed.
            (kw == "v" ? positions : normals).push_back({-x, y, z});
        } else if (kw == "vt") {
            // The second coordinate is optional and stays 0 when absent.
            float u, v = 0;
            if (tok.size() < 2 || !ParseFloat(tok[1], u) || (tok.size() > 2 && !ParseFloat(tok[2], v))) {
                bad("expected numbers after 'vt'");
                continue;
            }
            uvs.push_back({u, v});
        } else if (kw == "f") {
            if (tok.size() < 4) {
                bad("a face needs at least three corners");
                continue;
            }
            face.clear();
            bool ok = true;
            for (size_t i = 1; i < tok.size() && ok; ++i) {
                std::string_view c = tok[i];
                size_t s1 = c.find('/');
                // Accepts "7", "7/2", "7//3" and "7/2/3". In "7//3" the middle part is empty, so
                // k.t stays -1.
                size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : c.find('/', s1 + 1);
                Key k{-1, -1, -1};
                std::string_view vs = c.substr(0, s1);
                // The count is what has been read so far, so negative indices are relative to this
                // line and a face can't use positions that come later.
                ok = ParseIndex(vs, static_cast<long>(positions.size()), k.v);
                if (ok && s1 != std::string_view::npos) {
                    std::string_view ts =
                        c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                    if (!ts.empty()) ok = ParseIndex(ts, static_cast<long>(uvs.size()), k.t);
                    if (ok && s2 != std::string_view::npos)
                        ok = ParseIndex(c.substr(s2 + 1), static_cast<long>(normals.size()), k.n);
                }
                if (!ok) {
                    bad("bad corner '" + std::string(c) + "'");
                    break;
                }
                // Corners share a vertex only if all three indices match. A cube with flat normals
                // thus turns 8 positions into 24 vertices.
                auto it = vertexOf.find(k);
                if (it == vertexOf.end()) {
                    uint32_t index = static_cast<uint32_t>(mesh->vertices.size());
                    mesh->vertices.push_back(positions[static_cast<size_t>(k.v)]);
                    // Zeros stand in for absent values to keep the arrays equal in length; the
                    // flags below decide afterwards whether the arrays are kept.
                    mesh->normals.push_back(k.n >= 0 ? normals[static_cast<size_t>(k.n)] : Vector3(0));
                    mesh->uv.push_back(k.t >= 0 ? uvs[static_cast<size_t>(k.t)] : Vector2(0));
                    anyNormal |= k.n >= 0;
                    missingNormal |= k.n < 0;
                    anyUv |= k.t >= 0;
                    it = vertexOf.emplace(k, index).first;
                }
                face.push_back(it->second);
            }
            if (!ok) continue;
            // Fan, with the winding reversed by the mirror.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                // A quad 0 1 2 3 becomes the triangles 0 2 1 and 0 3 2.
                mesh->indices.push_back(face[0]);
                mesh->indices.push_back(face[i + 1]);
                mesh->indices.push_back(face[i]);
            }
        } else if (kw == "usemtl") {
            // Closes the open range and starts another here. Faces before the first usemtl get a
            // range of their own, and a range without faces is dropped. The material's name is not
            // used, so slots follow the order in the file.
            uint32_t start = static_cast<uint32_t>(mesh->indices.size());
            if (!mesh->submeshes.empty()) {
                auto& last = mesh->submeshes.back();
                last.indexCount = start - last.indexStart;
                if (last.indexCount == 0) mesh->submeshes.pop_back();
            } else if (start > 0) {
                mesh->submeshes.push_back({0, start});
            }
            mesh->submeshes.push_back({start, 0});
        }
        // o, g, s, mtllib and the rest carry nothing we draw.
    }
    if (badLines > 10)
        Log::Warning("OBJ '" + std::string(nameForLog) + "': " + std::to_string(badLines) +
                     " bad lines in all");
    // The last range is still open and gets its count now. If just one range remains it covers
    // everything, which an empty list already means.
    if (!mesh->submeshes.empty()) {
        auto& last = mesh->submeshes.back();
        last.indexCount = static_cast<uint32_t>(mesh->indices.size()) - last.indexStart;
        if (last.indexCount == 0) mesh->submeshes.pop_back();
        if (mesh->submeshes.size() == 1) mesh->submeshes.clear();
    }
    if (mesh->indices.empty()) {
        Log::Error("OBJ '" + std::string(nameForLog) + "' has no usable face");
        return nullptr;
    }
    // A file that gives normals for only some corners gets computed ones everywhere, for a smooth surface.
    if (!anyNormal || missingNormal) mesh->RecalculateNormals();
    // With no texture coordinates at all, the array holds only placeholders and is emptied.
    if (!anyUv) mesh->uv.clear();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> LoadObj(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("OBJ file '" + file.string() + "' cannot be opened");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Messages carry the full file name, "Tree.obj", while the mesh itself is called "Tree".
    auto mesh = ParseObj(ss.str(), file.filename().string());
    if (mesh) mesh->name = file.stem().string();
    return mesh;
}

}  // namespace engine
