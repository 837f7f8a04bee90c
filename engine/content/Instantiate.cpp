/*
 * Creates live object trees, either from a decoded Template through Build or from an existing
 * GameObject through Clone. Both work in two passes: first the whole tree of objects and
 * components is made, then field values are filled in, so a reference can point to something made
 * later. A World::LoadScope is held from before the first object is created until the root has
 * been placed. The public overloads only choose the source and whether a position and rotation are
 * given.
 */
#include "engine/content/Instantiate.h"

#include <unordered_map>

#include "engine/content/ContentLog.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace content::detail {

// Nodes must be listed with parents before children, since a child looks up its parent in objects.
// A negative parent marks a top-level node, which goes under the given parent. Each object sits at
// its node's index, which is what template references in the fields count on. Returns the
// top-level objects in node order.
std::vector<GameObject*> Build(const Template::Data& data, Transform* parent) {
    const auto& nodes = data.nodes;
    std::vector<GameObject*> objects(nodes.size());
    std::vector<Component*> components;
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const NodeSpec& n = nodes[i];
        Transform* under = n.parent < 0 ? parent : &objects[n.parent]->transform();
        GameObject* go = GameObject::Create(n.name, under);
        objects[i] = go;
        if (n.parent < 0) roots.push_back(go);
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        Transform& t = go->transform();
        t.SetLocalPosition(n.position);
        t.SetLocalRotation(n.rotation);
        t.SetLocalScale(n.scale);
        // Deactivated before its components exist, so nothing is enabled only to be disabled.
        if (!n.active) go->SetActive(false);
        for (const ComponentSpec& spec : n.components) {
            std::unique_ptr<Component> c = spec.type->factory();
            // Switched off before it is added, so the object never receives it in an enabled
            // state.
            if (!spec.enabled) c->SetEnabled(false);
            components.push_back(go->AddComponent(std::move(c)));
        }
    }
    // Fields last, so references find every object and component of the tree.
    size_t k = 0;
    // Repeats the first pass's loop order exactly, so k pairs each spec with its component. It
    // must advance even for specs that have no fields to write.
    for (const NodeSpec& n : nodes)
        for (const ComponentSpec& spec : n.components) {
            Component* c = components[k++];
            // fromComponent turns the Component pointer into the untyped address that the record's
            // fields expect.
            if (spec.record && spec.record->fromComponent && !spec.fields.empty())
                reflect::detail::ApplyFields(spec.fields, spec.record->fromComponent(c), &objects);
        }
    return roots;
}

}  // namespace content::detail

namespace {

// Only the first top-level object is placed and returned. Position and rotation are world values
// set after parenting; a null pointer keeps the template's local value. An empty template gives
// null.
GameObject* InstantiateTemplate(const Template& t, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    World& world = parent ? parent->gameObject().world() : World::Current();
    World::LoadScope scope(world);
    std::vector<GameObject*> roots = content::detail::Build(t.data(), parent);
    if (roots.empty()) return nullptr;
    GameObject* root = roots.front();
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    return root;
}

GameObject* Missing() {
    Log::Error("[Content] Instantiate: the template is missing (null)");
    return nullptr;
}

// Copies local values, so the clone keeps its place relative to whatever parent it has; name,
// active state and components are handled by Clone.
void CopyObject(const GameObject& from, GameObject& to) {
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    const Transform& ft = from.transform();
    to.transform().SetLocalPosition(ft.localPosition());
    to.transform().SetLocalRotation(ft.localRotation());
    to.transform().SetLocalScale(ft.localScale());
}

// Copies fields with references into the copied tree redirected to the clone, while references to
// outside objects stay shared with the original.
GameObject* Clone(GameObject& original, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!original.alive()) {
        Log::Error("[Content] Instantiate: the original object is destroyed");
        return nullptr;
    }
    World& world = original.world();
    World::LoadScope scope(world);
    // The sources are listed before anything is created, because parent may lie inside the
    // original and the new copies would otherwise be visited as well.
    std::vector<const GameObject*> sources;
    original.VisitDepthFirst(true, [&](const GameObject& g) {
        sources.push_back(&g);
        return true;
    });
    std::unordered_map<const Object*, Object*> map;
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<GameObject*> copies(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const GameObject& src = *sources[i];
        // Depth-first order puts each parent before its children, so at() finds the copied parent;
        // only the first entry, the original itself, goes under the given parent.
        Transform* under =
            i == 0 ? parent : &objects.at(&src.transform().parent()->gameObject())->transform();
        GameObject* go = GameObject::Create(src.name(), under);
        copies[i] = go;
        objects[&src] = go;
        map[&src] = go;
        map[&src.transform()] = &go->transform();
        CopyObject(src, *go);
        if (!src.activeSelf()) go->SetActive(false);
        for (const auto& c : src.components()) {
            // The transform is left out because the new object already has one, filled by
            // CopyObject and entered in the map above.
            if (!c->alive() || c.get() == &src.transform()) continue;
            const Component& component = *c;
            const TypeInfo* type = TypeRegistry::Find(typeid(component));
            if (!type || !type->factory) {
                Log::Error("[Content] Instantiate: " + c->typeName() + " on '" + src.name() +
                           "' is not a registered component type and is not cloned");
                continue;
            }
            std::unique_ptr<Component> copy = type->factory();
            if (!c->enabled()) copy->SetEnabled(false);
            Component* added = go->AddComponent(std::move(copy));
            // Only copied components enter the map, so a reference to a skipped one is not
            // redirected.
            map[c.get()] = added;
            pairs.emplace_back(c.get(), added);
        }
    }
    auto remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    };
    // Runs after the map is complete, so a component on the root can refer to one on its last
    // child.
    for (auto& [from, to] : pairs)
        reflect::CopyFields(*from, *to, remap);
    GameObject* root = copies.front();
    // Local values were copied, but the original may have had a parent. With that parent at (10,
    // 0, 0) and a local position of (1, 0, 0), the unparented clone must be set to (11, 0, 0).
    if (!parent && !position) {
        // Without a parent the clone stands where the original stands.
        root->transform().SetPosition(original.transform().position());
        root->transform().SetRotation(original.transform().rotation());
        // The original's parents no longer scale the clone, so their combined scale goes into its
        // own: a local scale of 1 under a parent scaled by 2 becomes 2.
        root->transform().SetLocalScale(original.transform().lossyScale());
    }
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return InstantiateTemplate(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateTemplate(original, parent, &position, &rotation);
}

// A null pointer, such as one from a failed load, is logged and gives null instead of being
// dereferenced.
GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
    return original ? Instantiate(*original, parent) : Missing();
}

GameObject* Instantiate(const std::shared_ptr<Template>& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return original ? Instantiate(*original, position, rotation, parent) : Missing();
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
    return Clone(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Clone(original, parent, &position, &rotation);
}

}  // namespace engine
