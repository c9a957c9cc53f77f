#include "ActionKeys.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace vantiro {
namespace {

// Heterogeneous lookup, so a string_view is looked up without making a string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

std::unordered_map<std::string, ActionKey, KeyHash, std::equal_to<>>& keyTable() {
    static std::unordered_map<std::string, ActionKey, KeyHash, std::equal_to<>> table;
    return table;
}

}  // namespace

ActionKey internActionKey(std::string_view key) {
    if (key.empty()) return noActionKey;
    auto& table = keyTable();
    if (const auto found = table.find(key); found != table.end()) return found->second;
    const auto number = static_cast<ActionKey>(table.size() + 1);
    table.emplace(std::string(key), number);
    return number;
}

std::optional<ActionKey> findActionKey(std::string_view key) {
    if (key.empty()) return noActionKey;
    const auto& table = keyTable();
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace vantiro
