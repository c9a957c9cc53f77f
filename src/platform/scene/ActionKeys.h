// Action keys as small numbers. A node compares the keys of its running
// actions by number, and starting a keyed action copies no string. Every
// distinct key ever used stays interned for the life of the process, which
// suits keys that name what an action is for ("move", "spin"); keys built
// from changing data would grow the table without bound.
// Main thread only, like the scene graph.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantiro {

using ActionKey = std::uint32_t;

// The empty key: an action that nothing replaces.
inline constexpr ActionKey noActionKey = 0;

// The number for `key`, made on first use; noActionKey for "".
ActionKey internActionKey(std::string_view key);
// The number for `key` if it was ever interned (noActionKey for ""); nullopt
// for a key no action ever ran under.
std::optional<ActionKey> findActionKey(std::string_view key);

}  // namespace vantiro
