// Plant builders, shared with the worlds (a desert needs saguaros). Each
// stands on y = 0; sizes in metres.
#pragma once

#include <cstdint>
#include <string>

#include "SceneModel.h"

namespace vantiro::content {

SceneNode agave(const std::string& name, std::uint64_t seed, int leaves, float size);
SceneNode barrelCactus(const std::string& name);
SceneNode pricklyPear(const std::string& name);
SceneNode fencePost();
SceneNode ladySlipper(const std::string& name, const Material& petal);
SceneNode ocotillo(const std::string& name, std::uint64_t seed, int stems);
SceneNode paloVerde(const std::string& name, std::uint64_t seed, float size);
SceneNode saguaro(const std::string& name, std::uint64_t seed, float height, int arms);
SceneNode desertSpoon();
SceneNode totemPole(const std::string& name, std::uint64_t seed, int columns);
SceneNode yucca(const std::string& name, std::uint64_t seed, int heads, bool flower);

}  // namespace vantiro::content
