// Scene files: a logical name such as "art.scnassets/#Agents/UFO3.scn" is
// looked up as the glTF 2.0 file at the same relative path with the .gltf
// (or .glb) extension, and becomes a new node holding the file's root nodes
// as children, with their names, hierarchy, transforms, meshes and materials.
#pragma once

#include "Node.h"

#include "platform/foundation/ContentLocator.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vantiro {

struct SceneLoadResult {
    std::shared_ptr<Node> node;  // null on failure
    std::string error;           // why, on failure

    explicit operator bool() const { return node != nullptr; }
};

// Refuses names that escape the content roots; a missing or unreadable file
// gives an error value and a platformLog line.
SceneLoadResult loadSceneNode(const ContentLocator& locator, std::string_view logicalName);

// Loads a .gltf or .glb file by path.
SceneLoadResult loadSceneFile(const std::filesystem::path& file);

// The same for a file's bytes: `binary` for .glb, else .gltf JSON. Relative
// URIs inside are found in `resourceFolder`; `name` names the file in errors.
SceneLoadResult loadSceneData(std::span<const std::uint8_t> bytes, bool binary,
                              const std::filesystem::path& resourceFolder, std::string_view name);

}  // namespace vantiro
