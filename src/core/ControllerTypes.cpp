/*
 * Gives enumeration cases the names the dump prints, by using a case's numeric value as an index
 * into a table of strings, and spreads a category mask over a whole node tree.
 */
#include "core/ControllerTypes.h"

#include <array>

namespace vantiro {

namespace {

template <std::size_t N, typename Enum>
std::string_view nameIn(const std::array<std::string_view, N>& names, Enum value) {
    const auto index = static_cast<std::size_t>(value);
    // A value past the table's end, such as a case added to the enum but not to its table, gives
    // "?" and not a read out of bounds.
    return index < N ? names[index] : std::string_view("?");
}

}  // namespace

std::string_view caseName(Surface value) {
    // Entries follow the enum's declaration order: wallsOnly has the value 3, so it reads
    // names[3].
    static constexpr std::array<std::string_view, 5> names = {"airOnly", "anySurface", "anyPlane", "wallsOnly",
                                                              "floorsOnly"};
    return nameIn(names, value);
}

std::string_view caseName(RadioStates value) {
    static constexpr std::array<std::string_view, 3> names = {"playing", "paused", "stopped"};
    return nameIn(names, value);
}

std::string_view caseName(Genders value) {
    static constexpr std::array<std::string_view, 3> names = {"male", "female", "genderless"};
    return nameIn(names, value);
}

std::string_view caseName(Brains value) {
    static constexpr std::array<std::string_view, 8> names = {"Dog",       "Fish",     "Dolphin",   "Whale",
                                                              "Butterfly", "Humanoid", "Jellyfish", "UFO"};
    return nameIn(names, value);
}

void setCategoryBitMaskOfTree(Node& root, std::uint32_t mask) {
    root.setCategoryBitMask(mask);
    // Depth first, overwriting whatever mask a descendant had before.
    for (const auto& child : root.childNodes()) setCategoryBitMaskOfTree(*child, mask);
}

}  // namespace vantiro
