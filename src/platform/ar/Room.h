// A room the simulated tracker films: axis-aligned rectangles (floors, walls,
// ceilings, table tops), boxes (objects) and triangle meshes (the parts of
// furniture models, "props"), each with a texture the renderer can draw and a
// feature density the tracker can see. Coordinates are metres
// in the room's own frame: the device's start pose, y up, looking along -z.
//
// Map: the model, ray casts against it, feature points generated from it,
// and loading from JSON (content/rooms/<name>.json; the format is described
// in RoomLoader.cpp; props' models are read in RoomProps.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Math.h"

namespace vantiro {

enum class SurfaceKind { floor, wall, ceiling, table, object };
enum class SurfaceShape { rectangle, box, mesh };

struct SurfaceTexture {
    std::string pattern;       // procedural texture name: "carpet", "wood", "plaster", ...
    Vector3 baseColor{1.0f};   // linear 0..1
    Vector3 accentColor{1.0f};
    float featureDensity = 0;  // feature points per square metre; 0 = featureless
};

struct RoomSurface {
    std::string name;
    SurfaceKind kind = SurfaceKind::floor;
    SurfaceShape shape = SurfaceShape::rectangle;
    // A rectangle has min == max along exactly one axis, its normal axis.
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    // Rectangles: the unit normal on the side that faces into the room.
    Vector3 normal{0.0f, 1.0f, 0.0f};
    SurfaceTexture texture;
    bool detectable = false;  // can become a plane anchor
    // Meshes: triangles in room coordinates, three corners each, and a unit
    // normal per corner (for shading). min and max bound them.
    std::vector<Vector3> triangles;
    std::vector<Vector3> normals;

    bool isHorizontal() const { return shape == SurfaceShape::rectangle && glm::abs(normal.y) > 0.5f; }
    bool isTextured() const { return texture.featureDensity > 0.0f; }
    // The rectangle's frame: origin at its centre, y = normal, x horizontal
    // in the surface (world x for horizontal ones), z = x cross y. Plane
    // anchors use this orientation.
    Matrix4 planeFrame() const;
    // Distance along the ray to the surface, or nullopt. A box that holds the
    // ray's origin is not hit.
    std::optional<float> intersect(const Ray& ray) const;
};

// A furniture model placed in the room: the model (a glTF file by content
// name) is turned by quarter turns about y and then scaled to fill `min`..`max`
// exactly, so the file decides a prop's size and place. Each material of the
// model becomes one mesh surface named "<prop>/<material>", with the
// material's name as its pattern.
struct RoomProp {
    std::string name;
    std::string model;      // "rooms/props/coffee-table.gltf"
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    int quarterTurns = 0;   // 0..3, counter-clockwise seen from above
    float featureDensity = 0;
    // The top of the box is a plane the session can find (a table, a desk):
    // the room gets a detectable rectangle there, named like the prop, which
    // takes the place of the model's own upward faces at that height (so the
    // model's top must be one flat board covering its footprint).
    bool detectableTop = false;
    // False for things that lie flat on a surface (a rug): drawn, while the
    // tracker sees the surface beneath through them.
    bool tracked = true;
};

// The light of the camera image besides the torch: an ambient term shaded
// from above, and a key light (the sun, or daylight through a window) that
// props cast shadows from. Without a key light a room is lit as it always was.
struct RoomLighting {
    float ambient = 1.0f;
    Vector3 towardsKey{0.0f, 1.0f, 0.0f};  // unit, room coordinates
    float keyStrength = 0.0f;
    Vector3 keyColor{1.0f};                 // linear
    std::optional<Vector3> sky;             // the colour behind everything, where no surface is
};

struct Room {
    std::string name;
    float lightLevel = 1.0f;  // 0 dark .. 1 bright
    std::vector<RoomSurface> surfaces;
    std::vector<RoomProp> props;
    // The meshes of untracked props: only the camera image shows them.
    std::vector<RoomSurface> decorations;
    RoomLighting lighting;
};

struct RoomHit {
    std::size_t surface = 0;  // index into Room::surfaces
    float distance = 0.0f;
    Vector3 point{0.0f};
};

// The nearest surface along the ray closer than `maxDistance`.
std::optional<RoomHit> castRay(const Room& room, const Ray& ray, float maxDistance);

struct FeaturePoint {
    Vector3 position{0.0f};
    std::size_t surface = 0;
};

// The trackable points of every textured surface: about featureDensity per
// square metre, spread by a generator seeded from the room and surface names,
// so the same room always has the same points. Box bottoms get none (an
// object stands on them).
std::vector<FeaturePoint> generateFeaturePoints(const Room& room);

// Parsing and validation; a bad room gives nullopt and a reason, never a crash.
// Props come out placed but without their meshes (only their tops), which
// `loadPropMeshes` adds.
std::optional<Room> parseRoom(std::string_view json, std::string* error = nullptr);
std::optional<Room> loadRoom(const std::filesystem::path& path, std::string* error = nullptr);

// Reads every prop's model through `locator` and appends its mesh surfaces.
// False, with the reason naming the prop, when a model is missing or unusable.
bool loadPropMeshes(Room& room, const ContentLocator& locator, std::string* error = nullptr);

// Room names are plain words: letters, digits, '-' and '_'.
bool isSafeRoomName(std::string_view name);
// "living-room" -> "rooms/living-room.json" under the content roots, with
// its props' meshes.
std::optional<Room> roomNamed(const ContentLocator& locator, std::string_view name, std::string* error = nullptr);

}  // namespace vantiro
