// Every scene file the generators make, by logical name ("art.scnassets/#UI/
// Clock.scn"); the file is written at the same path with ".gltf".
//
// Builders live in one file per family: UiModels.cpp (interface props),
// Saucers.cpp (agent bodies and saucer decorations), Props.cpp (the other
// decorations), Plants.cpp, Worlds.cpp, RoomFurniture.cpp (the simulated
// rooms' props, under "rooms/props/"), Weapons.cpp (the weapon held in hand).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SceneModel.h"

namespace vantiro::content {

struct SceneEntry {
    std::string logicalName;
    std::function<SceneFile()> build;
};

std::vector<SceneEntry> uiScenes();
std::vector<SceneEntry> saucerScenes();
std::vector<SceneEntry> propScenes();
std::vector<SceneEntry> plantScenes();
std::vector<SceneEntry> worldScenes();
std::vector<SceneEntry> roomFurnitureScenes();
std::vector<SceneEntry> weaponScenes();

std::vector<SceneEntry> allScenes();

// "art.scnassets/#UI/Clock.scn" -> "art.scnassets/#UI/Clock.gltf".
std::string gltfPathFor(const std::string& logicalName);

// Axis-aligned bounds of a node tree in the node's parent frame (parts and
// children with their transforms); used to fit models into a given size.
struct Bounds {
    glm::vec3 lo{1e30f};
    glm::vec3 hi{-1e30f};
    bool valid() const { return lo.x <= hi.x; }
    glm::vec3 size() const { return valid() ? hi - lo : glm::vec3(0.0f); }
    glm::vec3 centre() const { return valid() ? (lo + hi) * 0.5f : glm::vec3(0.0f); }
};
Bounds boundsOf(const SceneNode& node);

// `model` as one node named `name` whose mesh carries every unnamed part (so a
// tap on any of it hits the named node), scaled so the largest extent is
// `size` and centred on the origin (or resting on y = 0 when `restOnGround`).
// Named descendants (clock hands) stay nodes of their own.
SceneNode fitted(const std::string& name, const SceneNode& model, float size, bool restOnGround = false);

}  // namespace vantiro::content
