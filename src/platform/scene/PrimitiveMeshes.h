// Triangle meshes of the built-in shapes, centred on the origin.
// Plane: in the xy plane facing +z. Box: width along x, height along y,
// length along z. Cylinder: axis along y.
#pragma once

#include "TriangleMesh.h"

namespace vantiro {

TriangleMesh makePlaneMesh(float width, float height);
TriangleMesh makeBoxMesh(float width, float height, float length, float chamferRadius);
TriangleMesh makeSphereMesh(float radius, int segments = 48, int rings = 24);
TriangleMesh makeCylinderMesh(float radius, float height, int segments = 48);

}  // namespace vantiro
