/*
 * Keeps the editor attributes of reflected fields in one process-wide table keyed by record type
 * and field name, which Add fills and Of reads.
 */
#include "loomkit/core/MfAttributes.h"

#include <map>
#include <utility>

namespace Mirafen::Loomkit {
namespace {
using Key = std::pair<std::type_index, std::string>;
// Built on first use, so a call made during another file's static initialization still finds a
// constructed table.
std::multimap<Key, std::shared_ptr<const MfPropertyAttribute>>& table() {
    static std::multimap<Key, std::shared_ptr<const MfPropertyAttribute>> t;
    return t;
}
}  // namespace

void MfFieldAttributes::Add(std::type_index record, std::string field,
                            std::shared_ptr<const MfPropertyAttribute> attribute) {
    table().emplace(Key{record, std::move(field)}, std::move(attribute));
}

// A multimap keeps equal keys in insertion order, which gives the result its marking order.
std::vector<std::shared_ptr<const MfPropertyAttribute>> MfFieldAttributes::Of(std::type_index record,
                                                                              std::string_view field) {
    std::vector<std::shared_ptr<const MfPropertyAttribute>> out;
    auto range = table().equal_range(Key{record, std::string(field)});
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
    return out;
}

}  // namespace Mirafen::Loomkit
