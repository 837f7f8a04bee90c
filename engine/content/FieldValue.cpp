/*
 * Moves field data between content JSON, a decoded Value tree and live C++ memory, with a TypeDesc
 * steering each conversion. Compile and CompileFields check the JSON and fill the tree, Apply and
 * ApplyFields write it into objects, and ValueToJson turns it back into JSON. CompileContext
 * carries the current location, the problem count and the reference resolver through decoding, so
 * a bad value is reported while its siblings still load. Template references stay node indices
 * until Apply is given the built objects, so Rebase must shift them when nodes move. CopyValue
 * skips the tree and copies between live objects.
 */
#include "engine/content/FieldValue.h"

#include <cmath>
#include <cstdio>

#include "engine/content/ContentLog.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine::reflect::detail {
namespace {

// Bounds the JSON text quoted in messages: anything over 40 bytes is cut to 37 plus three dots, so
// the result never exceeds 40.
std::string Describe(const Json& j) {
    std::string text = json::Dump(j);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Accepts an array of exactly count numbers, or an object keyed by names. Keys may be left out,
// and their slots keep what the caller put in out, so callers must preset defaults: {"y": 2} read
// over three zeros gives 0, 2, 0. After a false return, out may be partly written.
bool ReadNumbers(const Json& j, float* out, size_t count, const char* const* names) {
    if (j.is_array()) {
        if (j.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            size_t k = 0;
            while (k < count && key != names[k])
                ++k;
            // k reaches count only when no name matched, so an unknown key rejects the whole value
            // instead of being ignored.
            if (k == count || !value.is_number()) return false;
            out[k] = value.get<float>();
        }
        return true;
    }
    return false;
}

const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};

Json FloatArray(const float* v, size_t n) {
    Json a = Json::array();
    for (size_t i = 0; i < n; ++i)
        a.push_back(json::FromFloat(v[i]));
    return a;
}

// Writes the short hex form only when no precision is lost. A channel of 1.0 scales to 255 and
// reads back as 1.0, so it qualifies; 0.5 scales to 127.5, rounds to 128 and reads back as about
// 0.502, so the whole colour becomes a float array.
Json ColorToJson(const Color& c) {
    float parts[4] = {c.r, c.g, c.b, c.a};
    int bytes[4];
    for (int i = 0; i < 4; ++i) {
        float scaled = parts[i] * 255.f;
        bytes[i] = static_cast<int>(std::lround(scaled));
        // Hex only when it reads back exactly.
        if (bytes[i] < 0 || bytes[i] > 255 || static_cast<float>(bytes[i]) / 255.f != parts[i])
            return FloatArray(parts, 4);
    }
    // A '#', eight hex digits and the terminating null fill exactly 10 characters; the range check
    // above holds each channel to two digits.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3]);
    return buf;
}

// Cuts the first dotted segment off path and returns it: "a.b.c" yields "a" and leaves "b.c". The
// last segment leaves path empty, which callers use as their end test. Both views point into the
// caller's text, so that text must outlive them.
std::string_view NextSegment(std::string_view& path) {
    size_t dot = path.find('.');
    std::string_view seg = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    return seg;
}

}  // namespace

// Reports one line as "file: where: what", leaving out where when it is empty. The count matters
// because lists and records still compile successfully when something inside them is rejected;
// only problems shows that.
void CompileContext::Problem(std::string_view what) {
    ++problems;
    std::string line = file;
    if (!where.empty()) line += ": " + where;
    line += ": ";
    line += what;
    content::ReportProblem(line);
}

// The write is nested inside the read callback so that the source pointer is used only while Read
// is still running, as a property's value may exist no longer than that.
void CopyField(const FieldInfo& f, void* dst, const void* src, const std::function<Object*(Object*)>& remap) {
    f.Read(src,
           [&](const void* from) { f.Write(dst, [&](void* to) { CopyValue(*f.type, to, from, remap); }); });
}

// The phrase completes "expected ..., got ..." in Compile's messages, so each one carries its own
// article or shows the accepted notation.
std::string KindName(const TypeDesc& desc) {
    switch (desc.kind) {
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
        case Kind::Double:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Enum:
            return "a " + TypeRegistry::NameOf(desc.type) + " name or number";
        case Kind::Vector2:
            return "[x, y]";
        case Kind::Vector3:
            return "[x, y, z]";
        case Kind::Vector4:
            return "[x, y, z, w]";
        case Kind::Quaternion:
            return "Euler angles [x, y, z] in degrees";
        case Kind::Color:
            return "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
        case Kind::ObjectRef:
            return "an object path";
        case Kind::Resource:
            return "a resource path";
        case Kind::List:
            return "a list";
        case Kind::Record:
            return "an object";
    }
    return "a value";
}

// Each case either rejects or breaks to the end, where the value is marked set. A bad scalar fails
// the call, but a list or record with bad parts still succeeds, keeping its good parts.
bool Compile(const Json& j, const TypeDesc& desc, Value& out, CompileContext& ctx) {
    // Clears whatever an earlier decode left, since the cases below fill only the members their
    // kind uses.
    out = Value();
    // Without a reason the message is built from the expected kind and the offending JSON. It
    // returns false so that a case can report and leave in one statement.
    auto reject = [&](const std::string& why = {}) {
        ctx.Problem(why.empty() ? "expected " + KindName(desc) + ", got " + Describe(j) : why);
        out.set = false;
        return false;
    };
    switch (desc.kind) {
        case Kind::Bool:
            if (!j.is_boolean()) return reject();
            out.b = j.get<bool>();
            break;
        case Kind::Int:
        case Kind::Enum: {
            int64_t v = 0;
            // Only enums take text. An enum given as a number falls through to the integer
            // branches and is checked against the type's range, not against the registered names.
            if (desc.kind == Kind::Enum && j.is_string()) {
                const EnumInfo* info = EnumRegistry::Find(desc.type);
                std::string text = j.get<std::string>();
                if (!info)
                    return reject(TypeRegistry::NameOf(desc.type) + " has no registered names: '" + text +
                                  "'");
                if (!info->Parse(text, v)) {
                    std::string names;
                    for (auto& n : info->names)
                        names += (names.empty() ? "" : ", ") + n;
                    return reject("unknown " + info->name + " '" + text + "' (one of " + names + ")");
                }
            } else if (j.is_number_unsigned()) {
                // The limit is tested while the number is still unsigned, because a value above
                // the int64_t maximum would turn negative in the cast and could then pass the
                // lower bound.
                auto u = j.get<uint64_t>();
                if (u > static_cast<uint64_t>(desc.maxInt))
                    return reject("value " + Describe(j) + " is out of range");
                v = static_cast<int64_t>(u);
            } else if (j.is_number_integer()) {
                v = j.get<int64_t>();
            } else if (j.is_number_float()) {
                double d = j.get<double>();
                // Whole floats count as integers, so 3.0 becomes 3 while 3.5 is rejected. NaN
                // fails the first test because it equals nothing, and the magnitude limit stays
                // below 2^63, about 9.22e18, beyond which the cast is undefined.
                if (d != std::floor(d) || std::fabs(d) > 9.2e18) return reject();
                v = static_cast<int64_t>(d);
            } else {
                return reject();
            }
            // The branches above only guarantee a valid int64_t; this applies the field's own
            // range, including its lower bound for negative numbers.
            if (v < desc.minInt || v > desc.maxInt)
                return reject("value " + Describe(j) + " is out of range");
            out.i = v;
            break;
        }
        case Kind::Float:
        case Kind::Double:
            if (!j.is_number()) return reject();
            out.d = j.get<double>();
            break;
        case Kind::String:
            // Null is a valid way to write an empty string, so the value still ends up set.
            if (j.is_null()) break;
            if (!j.is_string()) return reject();
            out.s = j.get<std::string>();
            break;
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Vector4: {
            size_t n = desc.kind == Kind::Vector2 ? 2 : desc.kind == Kind::Vector3 ? 3 : 4;
            if (!ReadNumbers(j, out.v, n, kXyzw)) return reject();
            break;
        }
        case Kind::Quaternion: {
            // Content gives three angles in degrees, but the tree stores the finished quaternion
            // as x, y, z, w, so the conversion is done once, not at each Apply.
            float e[3] = {0, 0, 0};
            if (!ReadNumbers(j, e, 3, kXyzw)) return reject();
            Quaternion q = Quat::Euler(e[0], e[1], e[2]);
            out.v[0] = q.x, out.v[1] = q.y, out.v[2] = q.z, out.v[3] = q.w;
            break;
        }
        case Kind::Color: {
            if (j.is_string()) {
                Color c;
                if (!Color::TryParseHtml(j.get<std::string>().c_str(), c)) return reject();
                out.v[0] = c.r, out.v[1] = c.g, out.v[2] = c.b, out.v[3] = c.a;
            } else {
                // Alpha is preset to opaque because ReadNumbers leaves missing slots alone: [1, 0,
                // 0] and {"r": 1} both give 1, 0, 0, 1.
                out.v[3] = 1;
                bool ok = j.is_array() && (j.size() == 3 || j.size() == 4)
                              ? ReadNumbers(j, out.v, j.size(), kRgba)
                          : j.is_object() ? ReadNumbers(j, out.v, 4, kRgba)
                                          : false;
                if (!ok) return reject();
            }
            break;
        }
        case Kind::ObjectRef: {
            if (!j.is_null() && !j.is_string()) return reject();
            out.s = j.is_string() ? j.get<std::string>() : std::string();
            // Null and "" mean no object. They leave here before the permission check, so a
            // reference can be cleared even where references are not allowed, and Apply then
            // writes null.
            if (out.s.empty()) break;
            if (!ctx.allowObjectRefs)
                return reject("object references are not allowed here ('" + out.s + "')");
            std::string error;
            // At runtime the object exists already and its pointer is stored; in a template only a
            // node index can be kept, because the objects are made later.
            if (ctx.runtime) {
                GameObject* go = FindByPath(out.s, ctx.base);
                if (!go) return reject("no object '" + out.s + "'");
                // The GameObject alone is not enough: the field may want a component, so pick must
                // find one now. Apply picks again from the stored GameObject.
                if (!desc.pick(*go))
                    return reject("object '" + out.s + "' has no " + TypeRegistry::NameOf(desc.type));
                out.object = go;
            } else {
                // A context without a resolver fails like an unresolved path, and the resolver's
                // own message takes precedence over the general one.
                out.node = ctx.resolveNode ? ctx.resolveNode(out.s, desc, error) : -1;
                if (out.node < 0) return reject(error.empty() ? "no object '" + out.s + "'" : error);
            }
            break;
        }
        case Kind::Resource: {
            if (!j.is_null() && !j.is_string()) return reject();
            out.s = j.is_string() ? j.get<std::string>() : std::string();
            if (out.s.empty()) break;
            std::string typeName = TypeRegistry::NameOf(desc.type);
            if (!Resources::HasLoader(desc.type))
                return reject("no loader is registered for " + typeName + " resources ('" + out.s + "')");
            // Only existence is checked here; the resource is loaded when Apply first needs it.
            if (!Resources::Exists(desc.type, out.s))
                return reject("no " + typeName + " resource '" + out.s + "'");
            // The location is stored with the path so that whoever uses the collected list can say
            // where the resource was named.
            if (ctx.resources)
                ctx.resources->push_back(ResourceRef{desc.type, out.s, ctx.file + ": " + ctx.where});
            break;
        }
        case Kind::List: {
            if (!j.is_array()) return reject();
            out.items.resize(j.size());
            // The prefix is saved because each element replaces ctx.where: "drops" becomes
            // "drops[0]", then "drops[1]", and is put back afterwards for the fields that follow.
            std::string where = ctx.where;
            for (size_t k = 0; k < j.size(); ++k) {
                ctx.where = where + "[" + std::to_string(k) + "]";
                // A rejected element stays in place, at its default, so indices keep their meaning.
                Compile(j[k], *desc.element, out.items[k], ctx);
            }
            ctx.where = where;
            break;
        }
        case Kind::Record: {
            const RecordInfo* record = FindRecord(desc.type);
            // The missing record is reported before the JSON is looked at, since no input could be
            // valid for such a type.
            if (!record) return reject(TypeRegistry::NameOf(desc.type) + " has no reflected fields");
            if (!j.is_object()) return reject();
            CompileFields(j, *record, out.fields, ctx);
            break;
        }
    }
    // Null strings and empty references arrive here too, so they count as chosen values that Apply
    // writes, unlike rejected ones.
    out.set = true;
    return true;
}

// Adds to out without clearing it, so a later call can override fields decoded earlier. Unknown
// and rejected keys are reported and add no entry.
void CompileFields(const Json& object, const RecordInfo& record, FieldValues& out, CompileContext& ctx,
                   std::initializer_list<std::string_view> reserved) {
    std::string where = ctx.where;
    for (auto& [key, value] : object.items()) {
        bool skip = false;
        for (std::string_view r : reserved)
            skip |= key == r;
        if (skip) continue;
        const FieldInfo* field = record.Find(key);
        // A dot joins nested names, as in "stats.hp", but none is added at the start or after a
        // colon, where the prefix is already complete.
        ctx.where = where + (where.empty() || where.back() == ':' ? "" : ".") + key;
        if (!field) {
            ctx.Problem("unknown field '" + key + "' of " + record.name);
            continue;
        }
        // Decoded into a local first, so a rejected value leaves any earlier entry for the same
        // field untouched.
        Value v;
        if (!Compile(value, *field->type, v, ctx)) continue;
        // Fields are matched by FieldInfo address and replaced in place, which keeps one entry per
        // field and its position in the write order.
        bool replaced = false;
        for (auto& [f, existing] : out)
            if (f == field) {
                existing = std::move(v);
                replaced = true;
                break;
            }
        if (!replaced) out.emplace_back(field, std::move(v));
    }
    ctx.where = where;
}

// Walks a dotted path through the type descriptions alone, without any values. An empty path, an
// unknown name or a step into something that is not a record gives null, and desc is then left
// unwritten.
const FieldInfo* FindFieldInfo(const RecordInfo& record, std::string_view path, const TypeDesc** desc) {
    const RecordInfo* current = &record;
    const FieldInfo* field = nullptr;
    while (!path.empty()) {
        if (!current) return nullptr;
        field = current->Find(NextSegment(path));
        if (!field) return nullptr;
        // Only records can be descended into; for another kind this is null, which is fine on the
        // last segment but fails the path if more follows.
        current = field->type->kind == Kind::Record ? FindRecord(field->type->type) : nullptr;
        if (!path.empty() && !current) return nullptr;
    }
    if (field && desc) *desc = field->type;
    return field;
}

// Follows the path through type and decoded values together, creating missing records on the way.
// With an empty list, "stats.hp" adds a stats record holding only hp, so Apply leaves the other
// stats fields alone. The path is not added to ctx.where, so the caller must set the location.
bool CompileFieldPath(const RecordInfo& record, std::string_view path, const Json& json, FieldValues& fields,
                      CompileContext& ctx) {
    const RecordInfo* current = &record;
    FieldValues* list = &fields;
    std::string_view rest = path;
    while (true) {
        std::string_view seg = NextSegment(rest);
        const FieldInfo* field = current ? current->Find(seg) : nullptr;
        if (!field) {
            ctx.Problem("unknown field '" + std::string(seg) + "' of " +
                        (current ? current->name : "a non-record"));
            return false;
        }
        // Finds this level's existing entry; reaching the end means one has to be added, either as
        // the final value or as a record to descend into.
        auto it = list->begin();
        while (it != list->end() && it->first != field)
            ++it;
        if (rest.empty()) {
            // The old value is replaced only once the new one has compiled, so a rejected write
            // changes nothing here.
            Value v;
            if (!Compile(json, *field->type, v, ctx)) return false;
            if (it != list->end())
                it->second = std::move(v);
            else
                list->emplace_back(field, std::move(v));
            return true;
        }
        current = field->type->kind == Kind::Record ? FindRecord(field->type->type) : nullptr;
        if (!current) {
            // Appended, not prefixed: GCC 12 misreads a literal + temporary as an overlapping copy.
            ctx.Problem(std::string(1, '\'').append(seg).append("' is not a record with fields"));
            return false;
        }
        // Adding to the vector may move its storage and invalidate it, so the iterator is taken
        // again from the end.
        if (it == list->end()) {
            Value record;
            record.set = true;
            list->emplace_back(field, std::move(record));
            it = list->end() - 1;
        }
        // An unset record would be skipped by ApplyFields together with the nested value about to
        // be stored in it.
        it->second.set = true;
        list = &it->second.fields;
    }
}

// Walks path, type and values in step. An unset entry counts as absent, at an inner record as well
// as at the end, and desc is written only on success.
const Value* FindFieldPath(const RecordInfo& record, std::string_view path, const FieldValues& fields,
                           const TypeDesc** desc) {
    const RecordInfo* current = &record;
    const FieldValues* list = &fields;
    while (true) {
        const FieldInfo* field = current ? current->Find(NextSegment(path)) : nullptr;
        if (!field) return nullptr;
        const Value* found = nullptr;
        for (auto& [f, v] : *list)
            if (f == field && v.set) found = &v;
        if (!found) return nullptr;
        if (path.empty()) {
            if (desc) *desc = field->type;
            return found;
        }
        // If the path goes on below a field that is not a record, current is null and the next
        // round returns null.
        current = field->type->kind == Kind::Record ? FindRecord(field->type->type) : nullptr;
        list = &found->fields;
    }
}

// dst must point at storage of exactly the type desc describes, because the casts below are
// unchecked. An unset value returns at once and leaves dst as it was.
void Apply(const Value& v, const TypeDesc& desc, void* dst, const std::vector<GameObject*>* objects) {
    if (!v.set) return;
    switch (desc.kind) {
        case Kind::Bool:
            *static_cast<bool*>(dst) = v.b;
            break;
        case Kind::Int:
        case Kind::Enum:
            desc.setInt(dst, v.i);
            break;
        case Kind::Float:
            *static_cast<float*>(dst) = static_cast<float>(v.d);
            break;
        case Kind::Double:
            *static_cast<double*>(dst) = v.d;
            break;
        case Kind::String:
            *static_cast<std::string*>(dst) = v.s;
            break;
        case Kind::Vector2:
            *static_cast<Vector2*>(dst) = Vector2(v.v[0], v.v[1]);
            break;
        case Kind::Vector3:
            *static_cast<Vector3*>(dst) = Vector3(v.v[0], v.v[1], v.v[2]);
            break;
        case Kind::Vector4:
            *static_cast<Vector4*>(dst) = Vector4(v.v[0], v.v[1], v.v[2], v.v[3]);
            break;
        // The constructor takes w first, while v holds x, y, z, w, hence index 3 in front.
        case Kind::Quaternion:
            *static_cast<Quaternion*>(dst) = Quaternion(v.v[3], v.v[0], v.v[1], v.v[2]);
            break;
        case Kind::Color:
            *static_cast<Color*>(dst) = Color(v.v[0], v.v[1], v.v[2], v.v[3]);
            break;
        case Kind::ObjectRef: {
            // A node index within objects wins over the stored pointer. With neither, go stays
            // null and the field is cleared.
            GameObject* go = v.object;
            if (v.node >= 0 && objects && static_cast<size_t>(v.node) < objects->size())
                go = (*objects)[v.node];
            desc.setObject(dst, go ? desc.pick(*go) : nullptr);
            break;
        }
        case Kind::Resource: {
            // The memo spares a load while someone still holds the resource. Being weak, it does
            // not keep the resource alive, so once it is released the next Apply loads it again.
            // An empty path skips loading and writes null.
            std::shared_ptr<Resource> r = v.memo.lock();
            if (!r && !v.s.empty()) {
                r = Resources::Load(desc.type, v.s);
                v.memo = r;
            }
            desc.setResource(dst, r);
            break;
        }
        case Kind::List:
            // Emptying first makes every element new, so one whose value was rejected shows its
            // default and not what the list held before at that index.
            desc.resize(dst, 0);
            desc.resize(dst, v.items.size());
            for (size_t k = 0; k < v.items.size(); ++k)
                Apply(v.items[k], *desc.element, desc.at(dst, k), objects);
            break;
        // Fields are written into the existing record, so those the content does not mention keep
        // their current values.
        case Kind::Record:
            ApplyFields(v.fields, dst, objects);
            break;
    }
}

// Writes in list order through each field's Write, so setters of properties run in the order the
// entries were added.
void ApplyFields(const FieldValues& fields, void* obj, const std::vector<GameObject*>* objects) {
    for (auto& entry : fields) {
        // A named reference rather than a structured binding: clang 14 cannot capture bindings in a lambda.
        const FieldInfo* field = entry.first;
        const Value& value = entry.second;
        // A rejected value leaves the field, and a property's setter is not called with a blank.
        if (!value.set) continue;
        const TypeDesc& desc = *field->type;
        field->Write(obj, [&](void* dst) { Apply(value, desc, dst, objects); });
    }
}

// The reverse of Compile, using the same notations. Unset values become null, and references are
// written as the path text kept in s, not as a path worked out from the resolved object.
Json ValueToJson(const Value& v, const TypeDesc& desc) {
    if (!v.set) return nullptr;
    switch (desc.kind) {
        case Kind::Bool:
            return v.b;
        case Kind::Int:
            return v.i;
        case Kind::Enum: {
            // A number without a registered name is written as it is, which Compile also accepts
            // for enums.
            if (const EnumInfo* info = EnumRegistry::Find(desc.type))
                if (const std::string* name = info->NameOf(v.i)) return *name;
            return v.i;
        }
        case Kind::Float:
            return json::FromFloat(static_cast<float>(v.d));
        case Kind::Double:
            return v.d;
        case Kind::String:
            return v.s;
        case Kind::Vector2:
            return FloatArray(v.v, 2);
        case Kind::Vector3:
            return FloatArray(v.v, 3);
        case Kind::Vector4:
            return FloatArray(v.v, 4);
        case Kind::Quaternion: {
            // Stored as a quaternion but written as Euler angles, the form Compile reads. Passing
            // &e.x relies on x, y and z lying next to each other in Vector3.
            Vector3 e = Quat::EulerAngles(Quaternion(v.v[3], v.v[0], v.v[1], v.v[2]));
            return FloatArray(&e.x, 3);
        }
        case Kind::Color:
            return ColorToJson(Color(v.v[0], v.v[1], v.v[2], v.v[3]));
        case Kind::ObjectRef:
        case Kind::Resource:
            return v.s.empty() ? Json(nullptr) : Json(v.s);
        case Kind::List: {
            Json a = Json::array();
            // Unset items are kept as null so the later ones do not change index; a record instead
            // leaves unset fields out, as they are found by name.
            for (auto& item : v.items)
                a.push_back(ValueToJson(item, *desc.element));
            return a;
        }
        case Kind::Record: {
            Json o = Json::object();
            for (auto& [field, value] : v.fields)
                if (value.set) o[field->name] = ValueToJson(value, *field->type);
            return o;
        }
    }
    return nullptr;
}

// Reaches references nested in lists and records too. With an offset of 5, node 2 becomes 7, while
// -1 still means no node. The shift adds up, so each copied value must be rebased just once.
void Rebase(Value& v, int offset) {
    if (v.node >= 0) v.node += offset;
    for (auto& item : v.items)
        Rebase(item, offset);
    Rebase(v.fields, offset);
}

void Rebase(FieldValues& fields, int offset) {
    for (auto& [field, value] : fields)
        Rebase(value, offset);
}

// Builds a path that FindByPath can resolve with the same base. A target in base's tree gets a
// relative path, such as "Body/Head" without the root's name; any other target gets a full path
// from its own root.
std::string PathOf(const GameObject& target, const GameObject* base) {
    const Transform* t = &target.transform();
    const Transform* root = base ? const_cast<Transform&>(base->transform()).root() : nullptr;
    if (root && t->IsChildOf(root)) {
        if (t == root) return ".";
        std::string path;
        for (; t != root; t = t->parent())
            path = t->gameObject().name() + (path.empty() ? "" : "/") + path;
        return path;
    }
    // No shared root, so the walk goes up past the topmost parent and puts "/Name" in front at
    // each step, giving "/Root/Child".
    std::string path;
    for (; t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path;
}

// Returns null for an empty path, a missing world or no match. Without a base, a path is read from
// the scene roots even if it has no leading slash.
GameObject* FindByPath(std::string_view path, const GameObject* base) {
    if (path.empty()) return nullptr;
    if (path.front() == '/' || !base) {
        if (path.front() == '/') path.remove_prefix(1);
        if (!World::Exists()) return nullptr;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // Root names may repeat, so a root that matches but lacks the rest of the path does not
        // end the search. For "/Root/Child", first is "Root" and the remainder "Child" is looked
        // up below it.
        for (GameObject* root : World::Current().roots()) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    // Relative paths start at the root of base's tree, not at base itself, so components anywhere
    // in the tree can use the same path.
    Transform* root = const_cast<GameObject*>(base)->transform().root();
    if (path == ".") return &root->gameObject();
    Transform* t = root->Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Copies one live value to another, going into lists and records so that remap reaches the
// references inside them. dst and src must be different objects, because a list in dst is emptied
// before the source elements are read.
void CopyValue(const TypeDesc& desc, void* dst, const void* src,
               const std::function<Object*(Object*)>& remap) {
    switch (desc.kind) {
        case Kind::ObjectRef: {
            // A null result from remap means the target lies outside what is being copied, so the
            // original reference is kept; a null reference is copied as null the same way.
            Object* mapped = remap ? remap(desc.getObject(src)) : nullptr;
            if (mapped)
                desc.setObject(dst, mapped);
            else
                desc.assign(dst, src);
            break;
        }
        case Kind::List: {
            size_t n = desc.size(src);
            desc.resize(dst, 0);
            desc.resize(dst, n);
            for (size_t k = 0; k < n; ++k)
                CopyValue(*desc.element, desc.at(dst, k), desc.at(const_cast<void*>(src), k), remap);
            break;
        }
        case Kind::Record:
            // A record with registered fields is copied field by field; one without is assigned
            // whole, and references inside it are then not remapped.
            if (const RecordInfo* record = FindRecord(desc.type)) {
                for (auto& f : record->fields())
                    CopyField(f, dst, src, remap);
                break;
            }
            desc.assign(dst, src);
            break;
        default:
            desc.assign(dst, src);
            break;
    }
}

}  // namespace engine::reflect::detail
