// Emptying the world while keeping the point of view: every node under the
// root goes, except the camera node, what hangs on it (a torch light, a held
// prop, a sound playing on it) and the nodes between it and the root. What
// leaves the scene stops its sounds and leaves the physics world as any
// removed node does.
#pragma once

#include <cstddef>

namespace vantiro {

class Scene;

// Returns how many subtrees were taken off. Without a point of view in the
// scene, everything under the root goes.
std::size_t removeAllContentKeepingPointOfView(Scene& scene);

}  // namespace vantiro
