/*
 * Compiles a JSON object tree into a flat list of nodes, used for templates and scenes alike, and
 * reads or changes single fields in it afterwards. Nodes stand in depth-first order, parent before
 * children, and each stores the index just past its subtree; path lookup, nesting and root listing
 * rely on that. A Builder first lays out the objects, copying nested templates in place, then
 * decodes components, overrides and fields once names and types are known. A mistake in one
 * component or override is reported and the rest is still compiled.
 */
#include "engine/content/Template.h"

#include <unordered_map>

#include "engine/content/ContentLog.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Log.h"

namespace engine {

using reflect::TypeDesc;
using reflect::detail::CompileContext;

namespace content::detail {

// Walks the path one name at a time and returns the node's index, or -1. The search starts among
// the children of from, or among the top-level nodes when from is -1. If from is 0 or more, the
// list must not be empty. The first match wins; when ambiguous is given, a second child of the
// same name is looked for as well, and the first path with namesakes is stored there.
int FindNode(const Template::Data& data, int from, std::string_view path, std::string* ambiguous) {
    if (path.empty() || path == ".") return from;
    const auto& nodes = data.nodes;
    const std::string_view whole = path;
    int current = from;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // With nodes Root(0, end 4), Arm(1, end 3), Hand(2, end 3), Leg(3, end 4), the children of
        // Root are found at 1 and then 3; Hand is not compared.
        int begin = current < 0 ? 0 : current + 1;
        int end = current < 0 ? static_cast<int>(nodes.size()) : nodes[current].end;
        int found = -1;
        // Children's subtrees are contiguous: hop from one child to the next.
        for (int i = begin; i < end; i = nodes[i].end) {
            if (nodes[i].name != seg) continue;
            if (found < 0) {
                found = i;
                if (!ambiguous) break;
            } else {
                if (ambiguous->empty()) {
                    // path already holds what is left after this segment. For "Arm/Hand" with two
                    // Arms, 8 - 4 characters give "Arm/", and cutting the slash leaves "Arm".
                    std::string_view upTo = whole.substr(0, whole.size() - path.size());
                    if (!upTo.empty() && upTo.back() == '/') upTo.remove_suffix(1);
                    ambiguous->assign(upTo);
                }
                break;
            }
        }
        if (found < 0) return -1;
        current = found;
    }
    return current;
}

// Splits at the first colon: "Arm/Hand:Light.color" gives path "Arm/Hand" and member
// "Light.color". Without a colon the path is empty, which FindNode takes as the starting node.
// Both views point into key's text, which must outlive them.
void SplitKey(std::string_view key, std::string_view& path, std::string_view& member) {
    size_t colon = key.find(':');
    if (colon == std::string_view::npos) {
        path = {};
        member = key;
    } else {
        path = key.substr(0, colon);
        member = key.substr(colon + 1);
    }
}

}  // namespace content::detail

namespace {

using content::detail::FindNode;
using content::detail::SplitKey;

// Components are only made to answer "is this type a T?" for references to a base class; never attached.
const Component* Sample(const TypeInfo& type) {
    // One sample per type is kept and never freed, so no destructor runs for them at exit. A type
    // without a factory leaves a null slot.
    static auto* samples = new std::unordered_map<const TypeInfo*, std::unique_ptr<Component>>();
    auto& slot = (*samples)[&type];
    if (!slot && type.factory) slot = type.factory();
    return slot.get();
}

bool NodeHas(const Template::Data& data, int node, const TypeDesc& target) {
    if (target.targetIsObject || target.type == typeid(Transform) || target.type == typeid(Component))
        return true;
    // The exact type is compared first, so a sample is made only when the reference may be to a
    // base class.
    for (const ComponentSpec& spec : data.nodes[node].components) {
        if (spec.type->type == target.type) return true;
        const Component* sample = Sample(*spec.type);
        if (sample && target.accepts(*sample)) return true;
    }
    return false;
}

// Resolves an object reference written in the file: from the root of a template, or among the top-level
// objects of a scene.
int ResolveReference(const Template::Data& data, std::string_view path, const TypeDesc& target,
                     std::string& error, std::string* ambiguous) {
    if (!path.empty() && path.front() == '/') {
        error =
            "reference '" + std::string(path) + "': content paths are inside the file, without a leading '/'";
        return -1;
    }
    if (data.nodes.empty()) return -1;
    // In a template the search starts at the root, whose own name is not part of the path: under
    // the root "Player", its child is "Gun", not "Player/Gun". In a scene the first segment names
    // a root. Which object carries the reference makes no difference.
    int node = FindNode(data, data.scene ? -1 : 0, path, ambiguous);
    // An empty path or "." means the root of a template; a scene has no single root, so both are
    // errors there.
    if (node < 0 || (data.scene && path == ".")) {
        error = "no object '" + std::string(path) + "' in the " + (data.scene ? "scene" : "template");
        return -1;
    }
    if (!NodeHas(data, node, target)) {
        error = "object '" + std::string(path) + "' has no " + TypeRegistry::NameOf(target.type);
        return -1;
    }
    return node;
}

// The lambda holds data by reference, so the context must not outlive it. References are checked
// against the nodes and components present at the moment a field is compiled, which is why fields
// are compiled late.
CompileContext MakeContext(Template::Data& data, const std::string& file) {
    CompileContext ctx;
    ctx.file = file;
    ctx.resolveNode = [&data, file](std::string_view path, const TypeDesc& target, std::string& error) {
        std::string ambiguous;
        int node = ResolveReference(data, path, target, error, &ambiguous);
        // The first of the namesakes is taken, as at run time, but the content is not what its author meant.
        if (node >= 0 && !ambiguous.empty())
            content::ReportProblem(file + ": reference '" + std::string(path) +
                                   "' is ambiguous: more than one " + "object at '" + ambiguous +
                                   "'; the first is taken");
        return node;
    };
    ctx.resources = &data.resources;
    return ctx;
}

bool IsKey(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

const std::initializer_list<std::string_view> kObjectKeys = {"name",      "tag",        "layer",   "active",
                                                             "transform", "components", "children"};
const std::initializer_list<std::string_view> kInstanceKeys = {
    "template", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"};

// Fills one Template::Data from one JSON document: call Node for each root, then Finish once. Node
// only queues components and overrides, because a reference may name an object further down the
// file. The queues hold pointers into the JSON, which must stay alive and unchanged until Finish
// ends, and node indices in place of references, because d_.nodes may reallocate as it grows.
class Builder {
public:
    Builder(Template::Data& data, std::string file) : d_(data), file_(std::move(file)) {}

    // Adds the entry and, by recursion, its children. An entry that is not an object, or an
    // instance whose template is unavailable, is dropped with its whole subtree.
    void Node(const Json& j, int parent, const std::string& parentPath) {
        std::string fallback = parentPath.empty() ? "(root)" : parentPath + "/(child)";
        if (!j.is_object()) {
            Problem(fallback, "an object entry must be a JSON object, got " + json::Dump(j).substr(0, 40));
            return;
        }
        bool instance = j.contains("template");
        for (auto& [key, value] : j.items())
            if (!IsKey(key, instance ? kInstanceKeys : kObjectKeys))
                Problem(PathFor(j, parentPath, fallback), "unknown key '" + key + "'");
        int index = static_cast<int>(d_.nodes.size());
        std::string path;
        if (instance) {
            if (!Instance(j, parent, parentPath, fallback, path)) return;
        } else {
            NodeSpec n;
            n.parent = parent;
            path = PathFor(j, parentPath, fallback);
            Properties(j, n, path);
            path = Join(parentPath, n.name);
            d_.nodes.push_back(std::move(n));
            paths_.push_back(path);
        }
        if (j.contains("components")) components_.push_back({index, &j["components"], path});
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_array())
                Problem(path, "\"children\" must be a list");
            else
                for (const Json& child : children)
                    Node(child, index, path);
        }
        // Set after the recursion so it takes in every descendant. An instance copied to 5..7 with
        // one extra child at 8 goes from end 8 to end 9.
        d_.nodes[index].end = static_cast<int>(d_.nodes.size());
        if (instance && j.contains("overrides")) overrides_.push_back({index, &j["overrides"], path});
    }

    // Decodes components, overrides and fields once every object of the file is known.
    void Finish() {
        // All components exist before any field is decoded, so a reference can be checked for the
        // component type it asks for, even on an object later in the file.
        for (auto& pending : components_)
            Components(pending);
        // Override keys name objects as the nested template has them, before any override renames one.
        for (auto& pending : overrides_)
            Targets(pending);
        for (auto& pending : overrides_)
            Overrides(pending, true);
        for (auto& pending : fields_)
            Fields(pending);
        // Field overrides run last, so they land on top of values from the nested template and
        // from components added in this file.
        for (auto& pending : overrides_)
            Overrides(pending, false);
    }

private:
    struct PendingList {
        int node;
        const Json* json;
        std::string path;
        std::vector<int> targets = {};  // overrides: the node each key names
    };
    struct PendingFields {
        int node;
        // An index, because a pointer would not survive the component list growing.
        size_t component;
        const Json* json;
        std::string where;
    };

    void Problem(const std::string& where, const std::string& what) {
        content::ReportProblem(file_ + ": " + where + ": " + what);
    }

    static std::string Join(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    static std::string PathFor(const Json& j, const std::string& parentPath, const std::string& fallback) {
        auto it = j.find("name");
        return it != j.end() && it->is_string() ? Join(parentPath, it->get<std::string>()) : fallback;
    }

    template <class T>
    bool Decode(const Json& j, T& out, const std::string& where) {
        // This context has neither a node resolver nor a resource list, so it suits plain object
        // properties, not component fields.
        CompileContext ctx;
        ctx.file = file_;
        ctx.where = where;
        reflect::detail::Value v;
        // Compiled to a temporary value first, so out keeps its old content when the JSON does not
        // fit.
        if (!reflect::detail::Compile(j, reflect::Describe<T>(), v, ctx)) return false;
        reflect::detail::Apply(v, reflect::Describe<T>(), &out, nullptr);
        return true;
    }

    // Only keys that are present change n. This lets the same code fill a new node, rename or move
    // the root of a nested template while keeping its other settings, and apply a one-key
    // override.
    void Properties(const Json& j, NodeSpec& n, const std::string& path) {
        if (auto it = j.find("name"); it != j.end()) Decode(*it, n.name, path + ":name");
        if (auto it = j.find("tag"); it != j.end()) Decode(*it, n.tag, path + ":tag");
        if (auto it = j.find("layer"); it != j.end()) {
            // Decoded into a copy, so an out-of-range layer such as 32 never reaches the node.
            int layer = n.layer;
            if (Decode(*it, layer, path + ":layer")) {
                if (layer < 0 || layer > 31)
                    Problem(path + ":layer", "layer " + std::to_string(layer) + " is outside 0..31");
                else
                    n.layer = layer;
            }
        }
        if (auto it = j.find("active"); it != j.end()) Decode(*it, n.active, path + ":active");
        if (auto it = j.find("transform"); it != j.end()) {
            if (!it->is_object()) {
                Problem(path + ":transform", "expected an object with position, rotation and scale");
                return;
            }
            for (auto& [key, value] : it->items()) {
                std::string where = path + ":transform." + key;
                if (key == "position")
                    Decode(value, n.position, where);
                else if (key == "rotation")
                    Decode(value, n.rotation, where);
                else if (key == "scale")
                    Decode(value, n.scale, where);
                else
                    Problem(where, "unknown transform key '" + key + "' (position, rotation, scale)");
            }
        }
    }

    // Copies a nested template's nodes into this one and applies the entry's own properties to the
    // copied root. Returns false with nothing added when there is no usable template; on success
    // path receives the root's path, which the entry's extra children build on.
    bool Instance(const Json& j, int parent, const std::string& parentPath, const std::string& fallback,
                  std::string& path) {
        const Json& ref = j["template"];
        std::string where = PathFor(j, parentPath, fallback);
        if (!ref.is_string() || ref.get<std::string>().empty()) {
            Problem(where, "\"template\" must be a template path");
            return false;
        }
        std::string name = ref.get<std::string>();
        // Going through Resources shares one compiled template between instances while it stays
        // cached, and its circular check makes a template that nests itself come back null from
        // the inner load.
        auto nested = Resources::Load<Template>(name);
        if (!nested || nested->data().nodes.empty()) {
            // Load logs nothing for a missing file, so absent and broken templates are told apart
            // here.
            if (Resources::Resolve<Template>(name).empty())
                Problem(where, "no template '" + name + "'; the instance is left out");
            else
                Problem(where, "template '" + name + "' did not load; the instance is left out");
            return false;
        }
        const Template::Data& src = nested->data();
        int base = static_cast<int>(d_.nodes.size());
        for (size_t k = 0; k < src.nodes.size(); ++k) {
            NodeSpec copy = src.nodes[k];
            // Indices inside src count from its own root, so they shift by base, as do the object
            // references in the compiled fields below. With base 5, a node with parent 0 and end 3
            // becomes parent 5, end 8; the nested root, whose parent is -1, gets this entry's
            // parent.
            copy.parent = copy.parent < 0 ? parent : copy.parent + base;
            copy.end += base;
            for (auto& spec : copy.components)
                reflect::detail::Rebase(spec.fields, base);
            d_.nodes.push_back(std::move(copy));
            // The root gets its properties before any descendant's path is made, so those paths
            // start with the instance's name. paths_[parent] is ready because parents come first.
            if (k == 0) {
                Properties(j, d_.nodes[base], where);
                path = Join(parentPath, d_.nodes[base].name);
                paths_.push_back(path);
            } else {
                paths_.push_back(paths_[d_.nodes.back().parent] + "/" + d_.nodes.back().name);
            }
        }
        for (const ResourceRef& r : src.resources)
            d_.resources.push_back(r);
        return true;
    }

    void Components(const PendingList& pending) {
        if (!pending.json->is_array()) {
            Problem(pending.path, "\"components\" must be a list");
            return;
        }
        for (const Json& entry : *pending.json) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Problem(pending.path,
                        "a component is an object with a \"type\", got " + json::Dump(entry).substr(0, 40));
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            std::string where = pending.path + ":" + typeName;
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type) {
                Problem(pending.path, "unknown component type '" + typeName + "'");
                continue;
            }
            // A type without a factory cannot be created, and a node's placement comes from the
            // "transform" key, not from a component entry.
            if (!type->factory || type->type == typeid(Transform)) {
                Problem(pending.path, typeName + " cannot be added from content");
                continue;
            }
            ComponentSpec spec;
            spec.type = type;
            spec.record = reflect::FindRecord(type->type);
            if (auto it = entry.find("enabled"); it != entry.end()) {
                if (it->is_boolean())
                    spec.enabled = it->get<bool>();
                else
                    Problem(where + ".enabled", "expected a boolean");
            }
            auto& list = d_.nodes[pending.node].components;
            list.push_back(std::move(spec));
            fields_.push_back({pending.node, list.size() - 1, &entry, where});
        }
    }

    void Fields(const PendingFields& pending) {
        // This reference stays valid because no node or component is added after the Components
        // pass.
        ComponentSpec& spec = d_.nodes[pending.node].components[pending.component];
        CompileContext ctx = MakeContext(d_, file_);
        ctx.where = pending.where;
        if (!spec.record) {
            for (auto& [key, value] : pending.json->items())
                if (key != "type" && key != "enabled")
                    Problem(pending.where + "." + key,
                            "unknown field '" + key + "': " + spec.type->name + " reflects no fields");
            return;
        }
        reflect::detail::CompileFields(*pending.json, *spec.record, spec.fields, ctx, {"type", "enabled"});
    }

    // Stores one entry per key, -1 for a key that names nothing, so the list matches the order in
    // which Overrides walks the same object.
    void Targets(PendingList& pending) {
        if (!pending.json->is_object()) {
            Problem(pending.path, "\"overrides\" must be an object of \"Path:Member\": value");
            return;
        }
        for (auto& [key, value] : pending.json->items()) {
            std::string_view path, member;
            SplitKey(key, path, member);
            std::string ambiguous;
            int node = FindNode(d_, pending.node, path, &ambiguous);
            if (node < 0)
                Problem(pending.path,
                        "override \"" + key + "\": no object '" + std::string(path) + "' in the instance");
            else if (!ambiguous.empty())
                Problem(pending.path, "override \"" + key + "\" is ambiguous: more than one object at '" +
                                          ambiguous + "'; the first is taken");
            pending.targets.push_back(node);
        }
    }

    // Object properties first (so names are final before references resolve), fields after.
    void Overrides(const PendingList& pending, bool properties) {
        // Targets has reported this case and left its list empty, so it must not be indexed.
        if (!pending.json->is_object()) return;
        size_t k = 0;
        for (auto& [key, value] : pending.json->items()) {
            // k advances for every key, also those skipped in this pass, to stay in step with
            // targets.
            int node = pending.targets[k++];
            std::string_view path, member;
            SplitKey(key, path, member);
            // A dot marks a component field: "Gun:Light.color" waits for the second pass, while
            // "Gun:name" is taken in the first.
            bool isField = member.find('.') != std::string_view::npos;
            if (isField == properties || node < 0) continue;
            std::string target = paths_[node];
            if (properties)
                PropertyOverride(d_.nodes[node], member, value, target);
            else
                FieldOverride(d_.nodes[node], member, value, target, key);
        }
    }

    // Wraps the value in a one-key object for Properties, so overrides get the same checks.
    // "Gun:position": [0, 1, 0] turns into {"transform": {"position": [0, 1, 0]}}.
    void PropertyOverride(NodeSpec& n, std::string_view member, const Json& value,
                          const std::string& target) {
        std::string where = target + ":" + std::string(member);
        if (member == "name" || member == "tag" || member == "layer" || member == "active") {
            Json one = Json::object();
            one[std::string(member)] = value;
            Properties(one, n, target);
        } else if (member == "position" || member == "rotation" || member == "scale") {
            Json t = Json::object();
            t["transform"][std::string(member)] = value;
            Properties(t, n, target);
        } else {
            Problem(where, "unknown override '" + std::string(member) +
                               "' (name, tag, layer, active, position, rotation, scale, or Component.field)");
        }
    }

    void FieldOverride(NodeSpec& n, std::string_view member, const Json& value, const std::string& target,
                       const std::string& key) {
        // The first dot ends the component type; the rest may have dots of its own: "Light.a.b"
        // gives type "Light" and field path "a.b".
        size_t dot = member.find('.');
        std::string typeName(member.substr(0, dot));
        std::string_view fieldPath = member.substr(dot + 1);
        ComponentSpec* spec = nullptr;
        // Matches the exact type name, not a base class. With several components of one type, the
        // first takes the override.
        for (auto& s : n.components)
            if (s.type->name == typeName) {
                spec = &s;
                break;
            }
        std::string where = target + ":" + std::string(member);
        if (!spec) {
            Problem(target, "override \"" + key + "\": no " + typeName + " on '" + n.name + "'");
            return;
        }
        if (!spec->record) {
            Problem(where, spec->type->name + " reflects no fields");
            return;
        }
        CompileContext ctx = MakeContext(d_, file_);
        ctx.where = where;
        reflect::detail::CompileFieldPath(*spec->record, fieldPath, value, spec->fields, ctx);
    }

    Template::Data& d_;
    std::string file_;
    // Runs parallel to d_.nodes: each node pushed there needs one path pushed here. Renames by
    // overrides do not update it, so messages keep the earlier name.
    std::vector<std::string> paths_;
    std::vector<PendingList> components_;
    std::vector<PendingList> overrides_;
    std::vector<PendingFields> fields_;
};

ComponentSpec* FindSpec(NodeSpec& node, std::string_view typeName) {
    for (auto& s : node.components)
        if (s.type->name == typeName) return &s;
    return nullptr;
}

}  // namespace

// data_ is made here for every Template; the other methods use it without a null check.
Template::Template() : data_(std::make_unique<Data>()) {}
Template::~Template() = default;

std::shared_ptr<Template> Template::LoadFile(const std::filesystem::path& file, bool scene) {
    Json j;
    if (!json::ReadFile(file, j)) return nullptr;
    auto t = FromJson(j, file.string(), scene);
    if (t) t->data_->file = file;
    return t;
}

// Returns null when the document has the wrong outer shape or a template's root is dropped;
// mistakes further in are reported but still give a template. A scene with an empty "roots" list
// is accepted.
std::shared_ptr<Template> Template::FromJson(const Json& j, const std::string& file, bool scene) {
    auto t = std::make_shared<Template>();
    Data& d = *t->data_;
    d.file = file;
    d.scene = scene;
    Builder builder(d, file);
    if (scene) {
        if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array()) {
            content::ReportProblem(file + ": a scene is an object with a \"roots\" list");
            return nullptr;
        }
        for (auto& [key, value] : j.items())
            if (key != "roots") content::ReportProblem(file + ": unknown key '" + key + "'");
        for (const Json& root : j["roots"])
            builder.Node(root, -1, "");
    } else {
        if (!j.is_object()) {
            content::ReportProblem(file + ": a template is one object (name, components, children...)");
            return nullptr;
        }
        // Loading a template by the path "Boss.asset" appends ".json" and so finds the asset file
        // "Boss.asset.json"; this check tells the author what happened.
        if (j.contains("type") && !j.contains("components") && !j.contains("children")) {
            content::ReportProblem(file +
                                   ": has a \"type\" like a configuration asset; assets are named "
                                   "<Name>.asset.json, templates are object trees");
            return nullptr;
        }
        builder.Node(j, -1, "");
        if (d.nodes.empty()) return nullptr;
    }
    builder.Finish();
    return t;
}

const std::filesystem::path& Template::file() const {
    return data_->file;
}
bool Template::isScene() const {
    return data_->scene;
}
size_t Template::objectCount() const {
    return data_->nodes.size();
}
const std::vector<ResourceRef>& Template::resourceRefs() const {
    return data_->resources;
}

std::vector<std::string> Template::rootNames() const {
    std::vector<std::string> out;
    // Jumping to end skips each root's descendants, so a template gives one name and a scene one
    // per root.
    for (size_t i = 0; i < data_->nodes.size(); i = data_->nodes[i].end)
        out.push_back(data_->nodes[i].name);
    return out;
}

// Reads a compiled value for a key such as "Gun:Light.color", with the path taken from the root.
// The answer is JSON null, without a report, when the object, component or field is not found.
Json Template::GetField(std::string_view key) const {
    std::string_view path, member;
    SplitKey(key, path, member);
    int node = data_->nodes.empty() ? -1 : FindNode(*data_, 0, path);
    size_t dot = member.find('.');
    if (node < 0 || dot == std::string_view::npos) return nullptr;
    ComponentSpec* spec = FindSpec(data_->nodes[node], member.substr(0, dot));
    if (!spec || !spec->record) return nullptr;
    const TypeDesc* desc = nullptr;
    const auto* v =
        reflect::detail::FindFieldPath(*spec->record, member.substr(dot + 1), spec->fields, &desc);
    return v ? reflect::detail::ValueToJson(*v, *desc) : Json(nullptr);
}

// Changes this template in place. One obtained from Resources::Load is shared, so its other
// holders see the new value too, while templates that nested it earlier have their own copy.
// Unlike in GetField, a missing object or component is reported.
bool Template::SetField(std::string_view key, const Json& value) {
    std::string_view path, member;
    SplitKey(key, path, member);
    std::string where = file().string() + ": SetField \"" + std::string(key) + "\"";
    int node = data_->nodes.empty() ? -1 : FindNode(*data_, 0, path);
    size_t dot = member.find('.');
    if (node < 0) {
        content::ReportProblem(where + ": no object '" + std::string(path) + "'");
        return false;
    }
    if (dot == std::string_view::npos) {
        content::ReportProblem(where + ": expected Component.field");
        return false;
    }
    ComponentSpec* spec = FindSpec(data_->nodes[node], member.substr(0, dot));
    if (!spec || !spec->record) {
        content::ReportProblem(where + ": no " + std::string(member.substr(0, dot)) +
                               " with reflected fields");
        return false;
    }
    CompileContext ctx = MakeContext(*data_, file().string());
    ctx.where = std::string(key);
    return reflect::detail::CompileFieldPath(*spec->record, member.substr(dot + 1), value, spec->fields, ctx);
}

namespace {
// Nested instances depend on this registration, as Builder loads them through Resources.
const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<Template>({".json"}, [](const std::filesystem::path& file, const std::string&) {
        return std::shared_ptr<Resource>(Template::LoadFile(file));
    });
    return true;
}();
}  // namespace

}  // namespace engine
