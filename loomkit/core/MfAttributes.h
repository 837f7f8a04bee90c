#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Enum.h"

namespace Mirafen::Loomkit {

// Editor hints on reflected fields: they change how a content editor draws a field and nothing at run time.
// Types attach them to their fields with MfFieldAttributes::Mark, beside their reflection.
class MfPropertyAttribute {
public:
    virtual ~MfPropertyAttribute() = default;
};

// Drawn only while the named field equals the given bool; read-only when IsReadOnly.
class MfBoolShowAttribute : public MfPropertyAttribute {
public:
    MfBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValue(showWhenEqualToValue) {}
    MfBoolShowAttribute(std::string conditionalSourceField, bool isReadOnly, bool showWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValue(showWhenEqualToValue),
          IsReadOnly(isReadOnly) {}

    std::string ConditionalSourceField = "";
    bool ShowWhenEqualToValue = false;
    bool IsReadOnly = false;
};

// Drawn only while the named enum field has one of the values, kept as their names.
class MfEnumShowAttribute : public MfPropertyAttribute {
public:
    template <class E>
    MfEnumShowAttribute(std::string conditionalSourceField, std::initializer_list<E> enumValues)
        : MfEnumShowAttribute(std::move(conditionalSourceField), false, enumValues) {}
    template <class E>
    MfEnumShowAttribute(std::string conditionalSourceField, bool isReadOnly,
                        std::initializer_list<E> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)), IsReadOnly(isReadOnly) {
        static_assert(std::is_enum_v<E>);
        for (E e : enumValues)
            ShowWhenEqualToValues.push_back(engine::EnumName(e));
    }

    std::string ConditionalSourceField = "";
    std::vector<std::string> ShowWhenEqualToValues;
    bool IsReadOnly = false;
};

// Drawn only while the named flags field has one of the values, kept as integers.
class MfFlagShowAttribute : public MfPropertyAttribute {
public:
    template <class E>
    MfFlagShowAttribute(std::string conditionalSourceField, std::initializer_list<E> enumValues)
        : MfFlagShowAttribute(std::move(conditionalSourceField), false, enumValues) {}
    template <class E>
    MfFlagShowAttribute(std::string conditionalSourceField, bool isReadOnly,
                        std::initializer_list<E> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)), IsReadOnly(isReadOnly) {
        static_assert(std::is_enum_v<E>);
        for (E e : enumValues)
            ShowWhenEqualToValues.push_back(static_cast<int>(e));
    }

    std::string ConditionalSourceField = "";
    std::vector<int> ShowWhenEqualToValues;
    bool IsReadOnly = false;
};

// Drawn only while the named predicate of the record answers true.
class MfPredicateShowAttribute : public MfPropertyAttribute {
public:
    MfPredicateShowAttribute(std::string predicate, bool isReadOnly)
        : Predicate(std::move(predicate)), IsReadOnly(isReadOnly) {}

    std::string Predicate = "";
    bool IsReadOnly = false;
};

class MfReadOnlyAttribute : public MfPropertyAttribute {};

class MfSortingLayerSelectorAttribute : public MfPropertyAttribute {};

class MfTagSelectorAttribute : public MfPropertyAttribute {
public:
    bool UseDefaultTagFieldDrawer = false;
};

// The attributes of reflected fields, by record type and field name, for content tools.
class MfFieldAttributes {
public:
    template <class Record, class Attribute>
    static void Mark(std::string field, Attribute attribute) {
        Add(typeid(Record), std::move(field), std::make_shared<Attribute>(std::move(attribute)));
    }
    static void Add(std::type_index record, std::string field,
                    std::shared_ptr<const MfPropertyAttribute> attribute);
    // In the order they were marked; empty when the field has none.
    static std::vector<std::shared_ptr<const MfPropertyAttribute>> Of(std::type_index record,
                                                                      std::string_view field);
};

}  // namespace Mirafen::Loomkit
