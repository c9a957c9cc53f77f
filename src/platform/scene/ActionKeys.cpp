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

using KeyTable = std::unordered_map<std::string, ActionKey, KeyHash, std::equal_to<>>;

KeyTable& keyTable() {
    static KeyTable table;
    return table;
}

// The key interned last: a brain cycle starts thousands of moves under one
// key, and comparing a few bytes costs less than hashing them each time. It
// views the table's own copy, which stays put (entries are never removed and
// rehashing does not move them).
struct LastKey {
    std::string_view key;
    ActionKey number = noActionKey;
};

LastKey& lastKey() {
    static LastKey last;
    return last;
}

// Keys are a few letters: a loop over them is cheaper than the call that
// string_view's comparison makes (a sixth of a brain cycle's time at 1k nodes).
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

ActionKey internActionKey(std::string_view key) {
    if (key.empty()) return noActionKey;
    LastKey& last = lastKey();
    if (last.number != noActionKey && sameKey(key, last.key)) return last.number;
    auto& table = keyTable();
    auto found = table.find(key);
    if (found == table.end()) found = table.emplace(std::string(key), static_cast<ActionKey>(table.size() + 1)).first;
    last = {found->first, found->second};
    return found->second;
}

std::optional<ActionKey> findActionKey(std::string_view key) {
    if (key.empty()) return noActionKey;
    const auto& table = keyTable();
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace vantiro
