#pragma once

// Internal to engine/content: field values decoded once from content JSON and written into objects at each
// instantiation, so instantiating does no parsing and no name lookups.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"

namespace engine::reflect::detail {

struct Value;
using FieldValues = std::vector<std::pair<const FieldInfo*, Value>>;

// The special members are defined after Value is complete: FieldValues holds pairs of Value, which clang
// cannot check for destructibility while Value is still being defined.
struct Value {
    Value();
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    bool set = false;  // false: the field keeps its default (the content's value was rejected)
    bool b = false;
    int64_t i = 0;
    double d = 0;
    float v[4] = {0, 0, 0, 0};
    std::string s;                 // string, object path or resource path as written
    int node = -1;                 // object reference inside a template: the target node
    GameObject* object = nullptr;  // object reference resolved at once (runtime writes)
    mutable std::weak_ptr<Resource> memo;
    std::vector<Value> items;
    FieldValues fields;
};

inline Value::Value() = default;
inline Value::Value(const Value&) = default;
inline Value::Value(Value&&) noexcept = default;
inline Value& Value::operator=(const Value&) = default;
inline Value& Value::operator=(Value&&) noexcept = default;
inline Value::~Value() = default;

struct CompileContext {
    std::string file;
    std::string where;  // "Fox/Body:Monster._level", extended while descending into lists and records
    // Template references: a path to a node index; -1 with `error` set when it does not resolve.
    std::function<int(std::string_view path, const TypeDesc& target, std::string& error)> resolveNode;
    // Runtime references resolve at once, from this object's root (or the scene when null).
    bool runtime = false;
    const GameObject* base = nullptr;
    bool allowObjectRefs = true;
    std::vector<ResourceRef>* resources = nullptr;  // collects the resource paths named
    int problems = 0;

    void Problem(std::string_view what);
};

// Decodes `json` for a value of type `desc`; a rejected value is reported and left unset (false).
bool Compile(const Json& json, const TypeDesc& desc, Value& out, CompileContext& ctx);
// Decodes an object's keys as fields of `record`, skipping `reserved` keys; unknown fields are reported.
void CompileFields(const Json& object, const RecordInfo& record, FieldValues& out, CompileContext& ctx,
                   std::initializer_list<std::string_view> reserved = {});
// Sets one (possibly dotted) field path in a decoded field list, replacing what was there.
bool CompileFieldPath(const RecordInfo& record, std::string_view path, const Json& json, FieldValues& fields,
                      CompileContext& ctx);
// The decoded value at a field path, or null when the content leaves it at its default.
const Value* FindFieldPath(const RecordInfo& record, std::string_view path, const FieldValues& fields,
                           const TypeDesc** desc);
const FieldInfo* FindFieldInfo(const RecordInfo& record, std::string_view path, const TypeDesc** desc);

// Writes decoded values; template references index `objects`.
void Apply(const Value& v, const TypeDesc& desc, void* dst, const std::vector<GameObject*>* objects);
void ApplyFields(const FieldValues& fields, void* obj, const std::vector<GameObject*>* objects);

Json ValueToJson(const Value& v, const TypeDesc& desc);
// Shifts template node indices when a template's nodes are copied into another.
void Rebase(Value& v, int offset);
void Rebase(FieldValues& fields, int offset);

// Reference paths of live objects: from `base`'s root ("." the root itself), or "/Root/Child" in the scene.
std::string PathOf(const GameObject& target, const GameObject* base);
GameObject* FindByPath(std::string_view path, const GameObject* base);

void CopyValue(const TypeDesc& desc, void* dst, const void* src,
               const std::function<Object*(Object*)>& remap);
// One field of a record (through its getter and setter when it is a property).
void CopyField(const FieldInfo& f, void* dst, const void* src, const std::function<Object*(Object*)>& remap);

std::string KindName(const TypeDesc& desc);

}  // namespace engine::reflect::detail
