/*
 * Keeps one table from C++ enum type to its value names, which the templates in the header use to
 * turn values into text and back. Add splits the list of names and stores it beside the values;
 * names[i] always belongs to values[i], and both lookups rely on that.
 */
#include "engine/content/Enum.h"

#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Created on first use, because enums register from static initialisers in other source files,
// whose order isn't fixed.
std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>>& enums() {
    static std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> table;
    return table;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return &names[i];
    return nullptr;
}

bool EnumInfo::Parse(std::string_view text, int64_t& out) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) {
            out = values[i];
            return true;
        }
    return false;
}

const EnumInfo& EnumRegistry::Add(std::type_index type, std::string name, std::string_view names,
                                  std::vector<int64_t> values) {
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    info->type = type;
    while (!names.empty()) {
        size_t comma = names.find(',');
        // "Normal, Fire" is cut at the comma, and trimming takes the space off " Fire".
        info->names.emplace_back(Trim(names.substr(0, comma)));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    info->values = std::move(values);
    if (info->names.size() != info->values.size()) {
        Log::Error("Enum " + info->name + " registered with " + std::to_string(info->names.size()) +
                   " names for " + std::to_string(info->values.size()) + " values");
        // Restores equal lengths after a mismatch: surplus names are dropped, missing ones become
        // empty.
        info->names.resize(info->values.size());
    }
    auto& slot = enums()[type];
    if (slot) Log::Warning("Enum " + info->name + " registered twice; the last registration is kept");
    slot = std::move(info);
    return *slot;
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
    auto& t = enums();
    auto it = t.find(type);
    return it == t.end() ? nullptr : it->second.get();
}

}  // namespace engine
