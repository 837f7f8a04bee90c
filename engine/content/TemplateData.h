#pragma once

// Internal to engine/content: the decoded form of a template or scene.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldValue.h"
#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    const reflect::RecordInfo* record = nullptr;  // null when the type reflects no fields
    bool enabled = true;
    reflect::detail::FieldValues fields;
};

// One object; nodes are stored depth-first, so a subtree is the range [index, end).
struct NodeSpec {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    int parent = -1;
    int end = 0;
    std::vector<ComponentSpec> components;
};

struct Template::Data {
    std::filesystem::path file;
    bool scene = false;
    std::vector<NodeSpec> nodes;
    std::vector<ResourceRef> resources;
};

namespace content::detail {

// The node at a slash path of names below `from` (-1: among the top-level nodes); "." and "" give `from`.
// -1 when absent. Where siblings share a name the first is taken, and `ambiguous` (when given) receives the
// path up to the first such name.
int FindNode(const Template::Data& data, int from, std::string_view path, std::string* ambiguous = nullptr);
// Splits an override key "Path:Member" (the path may be left out with its colon).
void SplitKey(std::string_view key, std::string_view& path, std::string_view& member);

// Creates the objects of every node, top-level nodes under `parent` with their local placement, components
// added and fields written once every object exists. The caller holds a World::LoadScope.
std::vector<GameObject*> Build(const Template::Data& data, Transform* parent);

}  // namespace content::detail
}  // namespace engine
