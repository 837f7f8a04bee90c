/*
 * Keeps one table of reflected records by type and moves field values between live objects and
 * JSON through it. Registration fills the table with declared entries; the first use of a record's
 * fields expands its base classes into a flat list, which the later reads, writes and copies walk.
 * Reading goes field by field through ToJson, which recurses into lists and records. Writing has
 * two steps, first compiling JSON into decoded values while counting problems, then applying them
 * to the object. Records must therefore be registered before their fields, or those of a type
 * derived from them, are first asked for.
 */
#include "engine/content/Reflect.h"

#include <memory>
#include <unordered_map>

#include "engine/content/ContentLog.h"
#include "engine/content/FieldValue.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::reflect {
namespace {
// A function-local static is built on first use, so ENGINE_REFLECT initializers in different
// source files can register in whatever order they run. The unique_ptr keeps each RecordInfo at a
// fixed address when the map rehashes, which lets FindRecord hand out plain pointers.
std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>>& records() {
    static std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>> table;
    return table;
}

// Appends the record's fields to `out`, replacing each base entry with that base's own fields at
// the same position. `outer` converts the address of the object the list is built for into the
// address of this record's part of it; it is null at the top level, where both are the same.
void Flatten(const RecordInfo& record, std::vector<FieldInfo>& out, const std::function<void*(void*)>& outer,
             int depth) {
    for (const FieldInfo& f : record.declared) {
        if (f.base == typeid(void)) {
            FieldInfo copy = f;
            if (outer && f.access) {
                // The address is converted first and the member looked up second. With multiple
                // inheritance a base part can lie at another address than the whole object, so
                // skipping `outer` would reach the wrong memory.
                copy.access = [inner = f.access, outer](void* o) { return inner(outer(o)); };
            } else if (outer) {
                copy.get = [inner = f.get, outer](const void* o, Visitor<const void*> use) {
                    inner(outer(const_cast<void*>(o)), use);
                };
                copy.set = [inner = f.set, outer](void* o, Visitor<void*> edit) { inner(outer(o), edit); };
            }
            out.push_back(std::move(copy));
            continue;
        }
        const RecordInfo* base = FindRecord(f.base);
        // A type that names itself in ENGINE_BASE passes the is_base_of check, so the depth limit
        // is what ends that recursion. Only this entry's fields are left out; the remaining
        // entries are still added.
        if (!base || depth > 16) {
            Log::Error("Reflected type " + record.name + " names base " + TypeRegistry::NameOf(f.base) +
                       ", which has no ENGINE_REFLECT");
            continue;
        }
        std::function<void*(void*)> toBase = f.toBase;
        // Conversions chain from the outside in. For Wolf deriving from Animal deriving from
        // Creature, Creature's fields get Wolf to Animal, then Animal to Creature.
        if (outer) toBase = [toBase, outer](void* o) { return toBase(outer(o)); };
        Flatten(*base, out, toBase, depth + 1);
    }
}
}  // namespace

// Expansion waits for the first call because a base may register later than the type deriving from
// it. The list is built once and never refreshed, so pointers to its entries stay valid as long as
// the record, but a base registered after that call is not picked up.
const std::vector<FieldInfo>& RecordInfo::fields() const {
    if (!flattened_) {
        flattened_ = true;
        Flatten(*this, flat_, nullptr, 0);
    }
    return flat_;
}

const FieldInfo* RecordInfo::Find(std::string_view fieldName) const {
    // When a name occurs twice, the earlier entry in flattened order wins, so a field declared
    // before ENGINE_BASE hides a base field of the same name.
    for (const FieldInfo& f : fields())
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Matches the exact type only: a derived class without its own ENGINE_REFLECT gives null even if
// its base is registered.
const RecordInfo* FindRecord(std::type_index type) {
    auto& t = records();
    auto it = t.find(type);
    return it == t.end() ? nullptr : it->second.get();
}

void AddRecord(RecordInfo info) {
    auto& slot = records()[info.type];
    if (slot) {
        // Decoded content points at the first registration's fields, so it stays.
        Log::Error("Fields of " + info.name + " are reflected twice; the second ENGINE_REFLECT is ignored");
        return;
    }
    // Named as in content and logs: "Monster", not "Mirafen::Monster".
    if (auto pos = info.name.rfind("::"); pos != std::string::npos) info.name = info.name.substr(pos + 2);
    slot = std::make_unique<RecordInfo>(std::move(info));
}

namespace detail {

// `base` is the object that reference paths are written from, and is handed down unchanged through
// lists and records.
Json ToJson(const TypeDesc& desc, const void* value, const GameObject* base) {
    switch (desc.kind) {
        case Kind::ObjectRef: {
            Object* o = desc.getObject(value);
            // A reference that is empty or whose target is destroyed becomes null, before the
            // target is touched.
            if (!IsAlive(o)) return nullptr;
            auto* go = dynamic_cast<GameObject*>(o);
            // DescribeTarget admits only GameObject and Component types, so what is not a
            // GameObject must be a component, and its owner gives the path.
            if (!go) go = &static_cast<Component*>(o)->gameObject();
            return PathOf(*go, base);
        }
        case Kind::Resource: {
            auto r = desc.getResource(value);
            return r ? Json(r->path) : Json(nullptr);
        }
        case Kind::List: {
            Json a = Json::array();
            // The descriptor's `at` takes a mutable pointer; the elements are only read here.
            void* list = const_cast<void*>(value);
            for (size_t k = 0, n = desc.size(value); k < n; ++k)
                a.push_back(ToJson(*desc.element, desc.at(list, k), base));
            return a;
        }
        case Kind::Record: {
            const RecordInfo* record = FindRecord(desc.type);
            if (!record) return nullptr;
            Json o = Json::object();
            // The nested conversion runs inside the callback because a property may pass the
            // address of a getter's temporary, which is gone once Read returns.
            for (const FieldInfo& f : record->fields())
                f.Read(value, [&](const void* p) { o[f.name] = ToJson(*f.type, p, base); });
            return o;
        }
        default:
            break;
    }
    // Scalars share the decoded form's writer.
    Value v;
    v.set = true;
    switch (desc.kind) {
        case Kind::Bool:
            v.b = *static_cast<const bool*>(value);
            break;
        case Kind::Int:
        case Kind::Enum:
            v.i = desc.getInt(value);
            break;
        case Kind::Float:
            v.d = *static_cast<const float*>(value);
            break;
        case Kind::Double:
            v.d = *static_cast<const double*>(value);
            break;
        case Kind::String:
            v.s = *static_cast<const std::string*>(value);
            break;
        case Kind::Vector2: {
            auto& x = *static_cast<const Vector2*>(value);
            v.v[0] = x.x, v.v[1] = x.y;
            break;
        }
        case Kind::Vector3: {
            auto& x = *static_cast<const Vector3*>(value);
            v.v[0] = x.x, v.v[1] = x.y, v.v[2] = x.z;
            break;
        }
        case Kind::Vector4: {
            auto& x = *static_cast<const Vector4*>(value);
            v.v[0] = x.x, v.v[1] = x.y, v.v[2] = x.z, v.v[3] = x.w;
            break;
        }
        case Kind::Quaternion: {
            auto& q = *static_cast<const Quaternion*>(value);
            v.v[0] = q.x, v.v[1] = q.y, v.v[2] = q.z, v.v[3] = q.w;
            break;
        }
        case Kind::Color: {
            auto& c = *static_cast<const Color*>(value);
            v.v[0] = c.r, v.v[1] = c.g, v.v[2] = c.b, v.v[3] = c.a;
            break;
        }
        default:
            break;
    }
    return ValueToJson(v, desc);
}

// Apply runs even when Compile counted problems, so false means that some part was rejected, not
// that the value was left untouched.
bool FromJson(const TypeDesc& desc, const Json& json, void* value, const GameObject* base,
              std::string_view context) {
    CompileContext ctx;
    ctx.file = std::string(context);
    ctx.runtime = true;
    ctx.base = base;
    Value v;
    Compile(json, desc, v, ctx);
    Apply(v, desc, value, nullptr);
    return ctx.problems == 0;
}

Json ResourceToJson(const Resource& r) {
    // Looks up the dynamic type, so an asset passed as a plain Resource reference is still written
    // with its own class's fields.
    const RecordInfo* record = FindRecord(typeid(r));
    if (!record || !record->fromResource) return nullptr;
    void* obj = record->fromResource(const_cast<Resource*>(&r));
    Json o = Json::object();
    for (const FieldInfo& f : record->fields())
        f.Read(obj, [&](const void* p) { o[f.name] = ToJson(*f.type, p, nullptr); });
    return o;
}

bool ResourceFromJson(const Json& json, Resource& r, std::string_view context) {
    const RecordInfo* record = FindRecord(typeid(r));
    if (!record || !record->fromResource) {
        content::ReportProblem(std::string(context) + ": " + TypeRegistry::NameOf(typeid(r)) +
                               " has no reflected fields");
        return false;
    }
    if (!json.is_object()) {
        content::ReportProblem(std::string(context) + ": expected an object of fields");
        return false;
    }
    CompileContext ctx;
    ctx.file = std::string(context);
    // An asset belongs to no object tree, so there is no root from which a reference path could be
    // resolved.
    ctx.allowObjectRefs = false;
    FieldValues fields;
    CompileFields(json, *record, fields, ctx);
    ApplyFields(fields, record->fromResource(&r), nullptr);
    return ctx.problems == 0;
}

}  // namespace detail

namespace {
// A component's record with the address its field accessors expect; both are null when the type is
// not reflected, which callers test through `record`.
struct Located {
    const RecordInfo* record = nullptr;
    void* obj = nullptr;
};

// `what` only completes the log message. fromComponent casts down to the registered type, since
// the accessors cast the raw address straight back to that type.
Located Locate(const Component& c, std::string_view what) {
    const RecordInfo* record = FindRecord(typeid(c));
    if (!record || !record->fromComponent) {
        content::ReportProblem(c.gameObject().name() + ": " + c.typeName() + " has no reflected fields (" +
                               std::string(what) + ")");
        return {};
    }
    return {record, record->fromComponent(const_cast<Component*>(&c))};
}

std::string Context(const Component& c) {
    return c.gameObject().name() + ":" + c.typeName();
}
}  // namespace

namespace {
// The value at a dotted path inside a record; properties on the way are read into their getter's value.
Json ReadPath(const Component& c, const RecordInfo* record, const void* obj, std::string_view rest,
              std::string_view path) {
    // For "stats.hp" this looks up "stats" and recurses with "hp". Without a dot, `dot` is npos
    // and substr takes the whole rest as the last name.
    size_t dot = rest.find('.');
    // A null record means the path tried to go through something that is not a reflected record,
    // such as "hp.x" on an integer; it is reported like an unknown name, with the full path.
    const FieldInfo* f = record ? record->Find(rest.substr(0, dot)) : nullptr;
    if (!f) {
        content::ReportProblem(Context(c) + ": no field '" + std::string(path) + "'");
        return nullptr;
    }
    Json out;
    f->Read(obj, [&](const void* value) {
        if (dot == std::string_view::npos) {
            out = detail::ToJson(*f->type, value, &c.gameObject());
            return;
        }
        const RecordInfo* inner = f->type->kind == Kind::Record ? FindRecord(f->type->type) : nullptr;
        out = ReadPath(c, inner, value, rest.substr(dot + 1), path);
    });
    return out;
}
}  // namespace

Json ReadField(const Component& c, std::string_view path) {
    Located at = Locate(c, path);
    if (!at.record) return nullptr;
    // The path goes in twice: one copy is consumed step by step, the other stays whole for
    // messages.
    return ReadPath(c, at.record, at.obj, path, path);
}

bool WriteField(Component& c, std::string_view path, const Json& value) {
    Located at = Locate(c, path);
    if (!at.record) return false;
    detail::CompileContext ctx;
    ctx.file = Context(c);
    ctx.where = std::string(path);
    ctx.runtime = true;
    ctx.base = &c.gameObject();
    detail::FieldValues fields;
    // Returns before anything is applied, so a failed single write leaves the component as it was,
    // unlike WriteFields.
    if (!detail::CompileFieldPath(*at.record, path, value, fields, ctx)) return false;
    detail::ApplyFields(fields, at.obj, nullptr);
    return true;
}

Json ReadFields(const Component& c) {
    Located at = Locate(c, "all fields");
    if (!at.record) return nullptr;
    Json o = Json::object();
    for (const FieldInfo& f : at.record->fields())
        f.Read(at.obj, [&](const void* p) { o[f.name] = detail::ToJson(*f.type, p, &c.gameObject()); });
    return o;
}

bool WriteFields(Component& c, const Json& fields) {
    Located at = Locate(c, "fields");
    if (!at.record) return false;
    detail::CompileContext ctx;
    ctx.file = Context(c);
    ctx.runtime = true;
    ctx.base = &c.gameObject();
    if (!fields.is_object()) {
        ctx.Problem("expected an object of fields");
        return false;
    }
    detail::FieldValues values;
    detail::CompileFields(fields, *at.record, values, ctx);
    // Applied whatever the problem count, so one bad entry does not hold back the others; the
    // result still reports it.
    detail::ApplyFields(values, at.obj, nullptr);
    return ctx.problems == 0;
}

// Both components must have the same dynamic type, because one record's accessors are used on both
// addresses. A type without reflected fields is skipped silently, so callers can pass any matching
// pair.
void CopyFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) {
    if (typeid(from) != typeid(to)) {
        Log::Error("CopyFields from " + from.typeName() + " to " + to.typeName() + ": types differ");
        return;
    }
    const RecordInfo* record = FindRecord(typeid(from));
    if (!record || !record->fromComponent) return;
    void* src = record->fromComponent(const_cast<Component*>(&from));
    void* dst = record->fromComponent(&to);
    for (const FieldInfo& f : record->fields())
        detail::CopyField(f, dst, src, remap);
}

}  // namespace engine::reflect
