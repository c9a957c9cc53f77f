// Meshes shaped as generated models are stored, for the simplifier's and
// the renderer's tests.
#pragma once

#include "platform/scene/TriangleMesh.h"

namespace vantiro::testing {

// The same triangles (those of no area left out) with three vertices each,
// carrying the face's normal: a flat-shaded model. Every element is kept.
TriangleMesh faceted(const TriangleMesh& mesh);
// A unit sphere in two materials, split at the equator (element 0 above,
// element 1 below), and a third element of twenty small boxes just outside
// the equator, like a saucer's row of lights.
TriangleMesh ballWithLights();

}  // namespace vantiro::testing
