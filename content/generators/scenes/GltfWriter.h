// Writes a SceneFile as a glTF 2.0 file (.gltf, JSON with the buffer embedded
// as a base64 data URI) through tinygltf. Flat shading: each triangle gets its
// face normal; vertices equal in position and normal are shared.
#pragma once

#include <filesystem>
#include <string>

#include "SceneModel.h"

namespace vantiro::content {

// False with `error` set when the file could not be written.
bool writeGltf(const SceneFile& scene, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace vantiro::content
