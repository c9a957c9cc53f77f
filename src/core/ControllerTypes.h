// The plain records and enumerations the controller keeps: decorations,
// strokes, songs, worlds, agents and the pointer's hit context. Behaviour
// lives with the subsystems that use them; these are only the data.
#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Math.h"
#include "platform/scene/Node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// How a decoration may be anchored.
enum class Surface { airOnly, anySurface, anyPlane, wallsOnly, floorsOnly };
enum class RadioStates { playing, paused, stopped };
enum class Genders { male, female, genderless };
enum class Brains { Dog, Fish, Dolphin, Whale, Butterfly, Humanoid, Jellyfish, UFO };

std::string_view caseName(Surface value);
std::string_view caseName(RadioStates value);
std::string_view caseName(Genders value);
std::string_view caseName(Brains value);

using NodePtr = std::shared_ptr<Node>;

struct Decoration {
    std::string name;
    NodePtr model;
    double scale = 1.0;
    double maxScale = 4.0;
    double minScale = 0.1;
    std::optional<Surface> anchoring;
    std::optional<std::string> description;
};

// The copies of one finished brush stroke, in the order they were made.
struct stroke {
    std::vector<NodePtr> nodes;
};

struct MiniSong {
    std::optional<std::string> fileName;
    std::optional<std::string> artistName;
    std::optional<std::string> displayName;
    std::string icon;  // image asset name
};

struct MusicPlayer {
    bool launcherEnabled = true;
    RadioStates currentState = RadioStates::stopped;
    std::vector<MiniSong> songs;
    std::int64_t currentSong = 0;
};

struct VirtualRealityWorld {
    std::optional<std::string> worldName;
    std::optional<std::string> fileName;
    std::optional<std::string> soundscape;
    std::string description;
    std::string seed;
};

struct Agent {
    std::optional<std::string> name;
    NodePtr body;
    std::optional<Date> birthday;
    NodePtr nametag;
    bool nametagEnabled = false;
    std::optional<bool> targetSelected;
    Vector3 finalPosition{0.0f};
    // A walk to the target is under way (or has just run its course).
    bool walkingToTarget = false;
    double scale = 1.0;
    double maxScale = 4.0;
    double minScale = 0.1;
    double health = 100.0;
    std::optional<Brains> brain;
    std::optional<Genders> gender;
    std::optional<std::string> modelID;
    std::optional<std::string> skin;
    std::optional<std::string> mutation;
    std::string description =
        "This is a live animal! Every animal is randomly generated and influenced by their own thoughts and the "
        "environment thanks to Vantiro!";

    // The nametag shows only when this agent's tag is meant to be visible.
    void showNametag() {
        if (nametagEnabled && nametag) nametag->setHidden(false);
    }
    void hideNametag() {
        if (nametag) nametag->setHidden(true);
    }
};

// The node and all its descendants take `mask`: 2 marks a highlighted tree
// (a selection, a grabbed agent, a tapped launcher icon), 1 is normal.
void setCategoryBitMaskOfTree(Node& root, std::uint32_t mask);

// The result of a centre-of-screen hit test.
struct pointerContext {
    std::optional<bool> planeHit;
    std::optional<Vector3> hitPosition;
    std::optional<bool> vertical;
};

}  // namespace vantiro
