// A room the simulated tracker films: axis-aligned rectangles (floors, walls,
// ceilings, table tops) and boxes (objects), each with a texture the renderer
// can draw and a feature density the tracker can see. Coordinates are metres
// in the room's own frame: the device's start pose, y up, looking along -z.
//
// Map: the model, ray casts against it, feature points generated from it,
// and loading from JSON (content/rooms/<name>.json; the format is described
// in RoomLoader.cpp).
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
enum class SurfaceShape { rectangle, box };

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

struct Room {
    std::string name;
    float lightLevel = 1.0f;  // 0 dark .. 1 bright
    std::vector<RoomSurface> surfaces;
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
std::optional<Room> parseRoom(std::string_view json, std::string* error = nullptr);
std::optional<Room> loadRoom(const std::filesystem::path& path, std::string* error = nullptr);

// Room names are plain words: letters, digits, '-' and '_'.
bool isSafeRoomName(std::string_view name);
// "living-room" -> "rooms/living-room.json" under the content roots.
std::optional<Room> roomNamed(const ContentLocator& locator, std::string_view name, std::string* error = nullptr);

}  // namespace vantiro
