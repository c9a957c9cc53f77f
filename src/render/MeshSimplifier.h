// A coarser copy of a model's mesh for when it is small on screen: a
// software rasteriser pays per vertex and per triangle, and a saucer a few
// dozen pixels wide has more triangles than pixels. meshoptimizer's edge
// collapses stop before any point strays more than `relativeError` times
// the mesh's extent, so at the sizes the draw list picks a level for
// (meshDetailFor), the outline moves by at most about a pixel. Each
// material's part is simplified on its own with its border held, so parts
// still meet without cracks; a part that would lose much of its surface
// (one made of small pieces, such as a row of lights, which collapse to
// nothing) is kept whole, so small bright details do not vanish.
#pragma once

#include "platform/scene/TriangleMesh.h"

namespace vantiro {

TriangleMesh simplifiedMesh(const TriangleMesh& mesh, float relativeError);

}  // namespace vantiro
