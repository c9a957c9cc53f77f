// The tracked map of a room, captured from a world-tracking session and given
// back to a later run so that it relocalizes in the same room and restores
// the coordinate frame content was placed in.
//
// File format (all integers and floats little-endian):
//   magic "VTWMAP\r\n" (8 bytes; the \r\n shows a text-mode copy at once)
//   u32 version (kWorldMapFormatVersion)
//   u64 payload size
//   u32 CRC-32 of the payload (zlib)
//   payload:
//     string room name            (u32 length + bytes)
//     f32[16] world origin         (column-major pose of the world origin in the room)
//     u32 anchor count, then each: u8 kind (0 generic, 1 plane), string identifier,
//                                  string name (version 2 on),
//                                  f32[16] transform, and for a plane
//                                  u8 alignment (0 horizontal, 1 vertical),
//                                  f32[3] center, f32[3] extent
//     u32 point count, then f32[3] per feature point (world frame)
//     version 2 on: u32 record count, then each: string anchor identifier,
//                   string kind, bytes data, bytes blob (bytes: u32 length + bytes)
// Version 1 files (no anchor names, no records) still load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/ar/ARAnchor.h"
#include "platform/ar/ARTypes.h"
#include "platform/foundation/Math.h"

namespace vantiro {

inline constexpr std::uint32_t kWorldMapFormatVersion = 2;
inline constexpr std::uint32_t kOldestWorldMapFormatVersion = 1;

// Something the app keeps with the map, placed relative to one of the map's
// anchors: the map carries it without reading it.
struct WorldMapRecord {
    std::string anchorIdentifier;
    std::string kind;
    std::string data;                // the app's description, typically JSON
    std::vector<std::uint8_t> blob;  // binary payload (an image), may be empty

    bool operator==(const WorldMapRecord&) const = default;
};

class WorldMapResult;

struct ARWorldMap {
    std::string roomName;
    // Where the session's world origin stood in the room when the map was
    // captured; a run restored from the map puts its origin back there.
    Matrix4 worldOrigin{1.0f};
    // Plane and generic anchors, transforms in the map's world frame. Face
    // anchors are never mapped.
    std::vector<ARAnchorPtr> anchors;
    // Feature points seen while mapping, in the map's world frame.
    std::vector<Vector3> featurePoints;
    // The app's content, each record tied to an anchor of `anchors`.
    std::vector<WorldMapRecord> records;

    // An older `version` (for files made for an older build) leaves out
    // what it cannot hold.
    std::vector<std::uint8_t> encode(std::uint32_t version = kWorldMapFormatVersion) const;
    static WorldMapResult decode(std::span<const std::uint8_t> bytes);

    // Atomic: a temporary file beside `path` is renamed over it, so a failed
    // save leaves the previous file untouched. nullopt on success.
    std::optional<ARError> save(const std::filesystem::path& path) const;
    // A missing, truncated, corrupt, foreign or newer-version file is an error.
    static WorldMapResult load(const std::filesystem::path& path);
};

// A map or the reason there is none.
class WorldMapResult {
public:
    WorldMapResult(ARWorldMap map) : value_(std::move(map)) {}  // NOLINT: implicit on purpose
    WorldMapResult(ARError error) : value_(std::move(error)) {}  // NOLINT

    bool ok() const { return std::holds_alternative<ARWorldMap>(value_); }
    explicit operator bool() const { return ok(); }
    const ARWorldMap& map() const { return std::get<ARWorldMap>(value_); }
    ARWorldMap& map() { return std::get<ARWorldMap>(value_); }
    const ARError& error() const { return std::get<ARError>(value_); }

private:
    std::variant<ARWorldMap, ARError> value_;
};

}  // namespace vantiro
