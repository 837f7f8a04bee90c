#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/content/JsonFwd.h"
#include "engine/content/Resource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

// Reflected fields: what content can set on a component, a plain record or a configuration asset.
//
// In the type's .cpp, in the type's own namespace:
//   ENGINE_REGISTER_COMPONENT(Monster, 0);
//   ENGINE_REFLECT(Monster, ENGINE_BASE(Selectable), ENGINE_FIELD(index), ENGINE_FIELD(_level),
//                  ENGINE_FIELD(monsterType), ENGINE_FIELD(specialTemplate), ENGINE_FIELD(mouthSpot));
//   ENGINE_REFLECT(Dictionary, ENGINE_FIELD(name), ENGINE_FIELD_AS(template_, "template"));
// Private fields need ENGINE_REFLECT_ACCESS(Monster); inside the class. State kept behind a getter and a
// setter is reflected through them with ENGINE_PROPERTY(radius, SetRadius).
//
// Field types: bool, integers, float, double, std::string, registered enums, Vector2/3/4, Quaternion,
// Color, Ref<T> or T* to a GameObject or component, std::shared_ptr<T> to a Resource, reflected records,
// and std::vector of any of these (not std::vector<bool>).

namespace engine {
namespace reflect {

enum class Kind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    ObjectRef,
    Resource,
    List,
    Record
};

// How to read and write one value type. Built once per type by Describe<V>().
struct TypeDesc {
    Kind kind = Kind::Record;
    // The value's type; for references and resources, the type referred to.
    std::type_index type = typeid(void);
    void (*assign)(void* dst, const void* src) = nullptr;
    // Int and Enum: read, write, and the range that fits.
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
    int64_t minInt = 0, maxInt = 0;
    // ObjectRef: the target's object or component, and what a path to an object gives for this field.
    bool targetIsObject = false;
    Object* (*getObject)(const void*) = nullptr;
    bool (*setObject)(void*, Object*) = nullptr;  // false when the object is not of the field's type
    Object* (*pick)(GameObject&) = nullptr;
    bool (*accepts)(const Component&) = nullptr;
    // Resource
    std::shared_ptr<Resource> (*getResource)(const void*) = nullptr;
    void (*setResource)(void*, const std::shared_ptr<Resource>&) = nullptr;
    // List
    const TypeDesc* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
};

// A borrowed callable taking a value's address: field visits pass one down without allocating.
template <class Ptr>
class Visitor {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Visitor>) Visitor(F&& f)
        : fn_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* fn, Ptr value) { (*static_cast<std::remove_reference_t<F>*>(fn))(value); }) {}
    void operator()(Ptr value) const { call_(fn_, value); }

private:
    void* fn_;
    void (*call_)(void*, Ptr);
};

// One entry of a record: a field, a property (a getter and a setter), or a base class whose reflected fields
// are included in its place.
struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void*)> access;  // record address to field address; null for a property
    // A property hands `use` its getter's value; writing gives `edit` a value to fill (the current one when
    // it is a record, which content may change in part) and passes the result to the setter.
    std::function<void(const void* record, Visitor<const void*> use)> get;
    std::function<void(void* record, Visitor<void*> edit)> set;
    std::type_index base = typeid(void);
    std::function<void*(void*)> toBase;

    void Read(const void* record, Visitor<const void*> use) const {
        if (access)
            use(access(const_cast<void*>(record)));
        else
            get(record, use);
    }
    void Write(void* record, Visitor<void*> edit) const {
        if (access)
            edit(access(record));
        else
            set(record, edit);
    }
};

class RecordInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> declared;
    void* (*fromComponent)(Component*) = nullptr;
    void* (*fromResource)(Resource*) = nullptr;

    // The fields in declared order, with the fields of ENGINE_BASE entries expanded in place.
    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* Find(std::string_view name) const;

private:
    mutable std::vector<FieldInfo> flat_;
    mutable bool flattened_ = false;
};

const RecordInfo* FindRecord(std::type_index type);
void AddRecord(RecordInfo info);

template <class V>
const TypeDesc& Describe();

namespace detail {
template <class>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using target = T;
};
template <class>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
template <class>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using element = T;
};
template <class>
inline constexpr bool kUnsupported = false;

template <class T>
void DescribeTarget(TypeDesc& d) {
    static_assert(std::is_base_of_v<Object, T>, "object references point at a GameObject or a component");
    d.kind = Kind::ObjectRef;
    d.type = typeid(T);
    if constexpr (std::is_same_v<T, GameObject>) {
        d.targetIsObject = true;
        d.pick = [](GameObject& g) -> Object* { return &g; };
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "object references point at a GameObject or a component");
        d.pick = [](GameObject& g) -> Object* { return g.GetComponent<T>(); };
        d.accepts = [](const Component& c) {
            if constexpr (std::is_same_v<T, Component>)
                return true;
            else
                return dynamic_cast<const T*>(&c) != nullptr;
        };
    }
}

template <class V>
TypeDesc MakeDesc() {
    TypeDesc d;
    d.type = typeid(V);
    d.assign = [](void* dst, const void* src) { *static_cast<V*>(dst) = *static_cast<const V*>(src); };
    if constexpr (std::is_same_v<V, bool>) {
        d.kind = Kind::Bool;
    } else if constexpr (std::is_integral_v<V>) {
        d.kind = Kind::Int;
        d.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const V*>(p)); };
        d.setInt = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
        d.minInt = static_cast<int64_t>(std::numeric_limits<V>::min());
        d.maxInt = std::in_range<int64_t>(std::numeric_limits<V>::max())
                       ? static_cast<int64_t>(std::numeric_limits<V>::max())
                       : std::numeric_limits<int64_t>::max();
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        d.kind = Kind::Enum;
        d.getInt = [](const void* p) {
            return static_cast<int64_t>(static_cast<U>(*static_cast<const V*>(p)));
        };
        d.setInt = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(static_cast<U>(v)); };
        d.minInt = static_cast<int64_t>(std::numeric_limits<U>::min());
        d.maxInt = std::in_range<int64_t>(std::numeric_limits<U>::max())
                       ? static_cast<int64_t>(std::numeric_limits<U>::max())
                       : std::numeric_limits<int64_t>::max();
    } else if constexpr (std::is_same_v<V, float>) {
        d.kind = Kind::Float;
    } else if constexpr (std::is_same_v<V, double>) {
        d.kind = Kind::Double;
    } else if constexpr (std::is_same_v<V, std::string>) {
        d.kind = Kind::String;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        d.kind = Kind::Vector2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        d.kind = Kind::Vector3;
    } else if constexpr (std::is_same_v<V, Vector4>) {
        d.kind = Kind::Vector4;
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        d.kind = Kind::Quaternion;
    } else if constexpr (std::is_same_v<V, Color>) {
        d.kind = Kind::Color;
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::target;
        DescribeTarget<T>(d);
        d.getObject = [](const void* p) -> Object* { return static_cast<const V*>(p)->get(); };
        d.setObject = [](void* p, Object* o) {
            T* t = o ? dynamic_cast<T*>(o) : nullptr;
            *static_cast<V*>(p) = V(t);
            return o == nullptr || t != nullptr;
        };
    } else if constexpr (std::is_pointer_v<V>) {
        using T = std::remove_cv_t<std::remove_pointer_t<V>>;
        DescribeTarget<T>(d);
        d.getObject = [](const void* p) -> Object* { return *static_cast<T* const*>(p); };
        d.setObject = [](void* p, Object* o) {
            T* t = o ? dynamic_cast<T*>(o) : nullptr;
            *static_cast<V*>(p) = t;
            return o == nullptr || t != nullptr;
        };
    } else if constexpr (IsShared<V>::value) {
        using T = typename IsShared<V>::element;
        static_assert(std::is_base_of_v<Resource, T>, "shared_ptr fields hold resources");
        d.kind = Kind::Resource;
        d.type = typeid(T);
        d.getResource = [](const void* p) -> std::shared_ptr<Resource> { return *static_cast<const V*>(p); };
        d.setResource = [](void* p, const std::shared_ptr<Resource>& r) {
            *static_cast<V*>(p) = std::dynamic_pointer_cast<T>(r);
        };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::element;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements: use int");
        d.kind = Kind::List;
        d.element = &Describe<E>();
        d.size = [](const void* p) { return static_cast<const V*>(p)->size(); };
        d.resize = [](void* p, size_t n) { static_cast<V*>(p)->resize(n); };
        d.at = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
    } else if constexpr (std::is_class_v<V>) {
        d.kind = Kind::Record;
    } else {
        static_assert(kUnsupported<V>, "this field type cannot be reflected");
    }
    return d;
}

Json ToJson(const TypeDesc& desc, const void* value, const GameObject* base);
bool FromJson(const TypeDesc& desc, const Json& json, void* value, const GameObject* base,
              std::string_view context);
// Reflected assets (records deriving from Resource), by their dynamic type.
Json ResourceToJson(const Resource& r);
bool ResourceFromJson(const Json& json, Resource& r, std::string_view context);
}  // namespace detail

template <class V>
const TypeDesc& Describe() {
    static const TypeDesc desc = detail::MakeDesc<V>();
    return desc;
}

template <class Self, class C, class M>
FieldInfo MakeField(std::string name, M C::*member) {
    static_assert(!std::is_function_v<M>, "ENGINE_FIELD names a data member");
    static_assert(!std::is_const_v<M>, "a const member cannot be set from content");
    FieldInfo f;
    f.name = std::move(name);
    f.type = &Describe<M>();
    f.access = [member](void* obj) -> void* { return &(static_cast<Self*>(obj)->*member); };
    return f;
}

// A property read through `getter` (a const member function, or a callable taking const Self&) and written
// through `setter` (a member function, or a callable taking Self& and the value), so content values pass the
// same checks as code's. The value type is the getter's, without const and reference.
template <class Self, class G, class S>
FieldInfo MakeProperty(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<const G&, const Self&>>;
    static_assert(std::is_invocable_v<const S&, Self&, V&&>, "the setter takes the getter's value type");
    static_assert(std::is_default_constructible_v<V>, "a property's value type needs a default");
    FieldInfo f;
    f.name = std::move(name);
    f.type = &Describe<V>();
    f.get = [getter](const void* obj, Visitor<const void*> use) {
        const V& value = std::invoke(getter, *static_cast<const Self*>(obj));
        use(&value);
    };
    f.set = [getter, setter](void* obj, Visitor<void*> edit) {
        Self& self = *static_cast<Self*>(obj);
        V value = Describe<V>().kind == Kind::Record ? V(std::invoke(getter, std::as_const(self))) : V();
        edit(&value);
        std::invoke(setter, self, std::move(value));
    };
    return f;
}

template <class Self, class Base>
FieldInfo MakeBase() {
    static_assert(std::is_base_of_v<Base, Self>, "ENGINE_BASE names a base class");
    FieldInfo f;
    f.base = typeid(Base);
    f.toBase = [](void* obj) -> void* { return static_cast<Base*>(static_cast<Self*>(obj)); };
    return f;
}

template <class T>
void DefineRecord(std::string name, std::initializer_list<FieldInfo> fields) {
    RecordInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.declared.assign(fields.begin(), fields.end());
    if constexpr (std::is_base_of_v<Component, T>)
        info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (std::is_base_of_v<Resource, T>)
        info.fromResource = [](Resource* r) -> void* { return static_cast<T*>(r); };
    AddRecord(std::move(info));
}

// Reading and writing reflected fields by name. Paths are dotted through nested records ("stats.hp").
// Object references are written as paths from the component's root object ("." is the root itself, ""
// or null none), resources as their resource paths; bad names and values are logged and leave the field.
Json ReadField(const Component& c, std::string_view path);
bool WriteField(Component& c, std::string_view path, const Json& value);
// Every reflected field, in declared order.
Json ReadFields(const Component& c);
bool WriteFields(Component& c, const Json& fields);

// Copies every reflected field between two components of the same type. References are passed through
// `remap` when given (cloning maps the original subtree onto the copy), kept as they are otherwise.
void CopyFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap = nullptr);

// Any reflectable value (record, list, scalar) or a reflected component or asset, to and from JSON.
// Records are objects with their fields in declared order; floats are written as their shortest text.
template <class T>
auto ToJson(const T& value) {
    if constexpr (std::is_base_of_v<Component, T>)
        return ReadFields(value);
    else if constexpr (std::is_base_of_v<Resource, T>)
        return detail::ResourceToJson(value);
    else
        return detail::ToJson(Describe<T>(), &value, nullptr);
}

// Fills `out` from JSON; fields the JSON leaves out keep their values. Problems are logged naming
// `context`; false when any part was rejected.
template <class T>
bool FromJson(const Json& json, T& out, std::string_view context = "JSON") {
    if constexpr (std::is_base_of_v<Component, T>) {
        return WriteFields(out, json);
    } else if constexpr (std::is_base_of_v<Resource, T>) {
        return detail::ResourceFromJson(json, out, context);
    } else {
        return detail::FromJson(Describe<T>(), json, &out, nullptr, context);
    }
}

}  // namespace reflect
}  // namespace engine

// Registers the reflected fields of a type; put it in the type's .cpp, inside the type's namespace.
#define ENGINE_REFLECT(Type, ...)                                                        \
    void EngineReflect_(Type*) {                                                         \
        using Self = Type;                                                               \
        ::engine::reflect::DefineRecord<Self>(#Type, {__VA_ARGS__});                     \
    }                                                                                    \
    static const bool ENGINE_CONCAT(engine_reflect_reg_, __COUNTER__) [[maybe_unused]] = \
        (EngineReflect_(static_cast<Type*>(nullptr)), true)

// A field under its C++ name, or under another name in content (for names that are C++ keywords).
#define ENGINE_FIELD(member) ::engine::reflect::MakeField<Self>(#member, &Self::member)
#define ENGINE_FIELD_AS(member, contentName) ::engine::reflect::MakeField<Self>(contentName, &Self::member)
// A property under its getter's name, read and written through the public getter and setter:
//   ENGINE_PROPERTY(radius, SetRadius)
// or under another name with any getter and setter callables:
//   ENGINE_PROPERTY_AS("rect", [](const Camera& c) {...}, [](Camera& c, Vector4 r) {...})
#define ENGINE_PROPERTY(getter, setter) \
    ::engine::reflect::MakeProperty<Self>(#getter, &Self::getter, &Self::setter)
#define ENGINE_PROPERTY_AS(contentName, getter, setter) \
    ::engine::reflect::MakeProperty<Self>(contentName, getter, setter)
// Includes the reflected fields of a base class (itself registered with ENGINE_REFLECT).
#define ENGINE_BASE(Base) ::engine::reflect::MakeBase<Self, Base>()
// Inside a class whose reflected fields are private or protected.
#define ENGINE_REFLECT_ACCESS(Type) friend void EngineReflect_(Type*)
