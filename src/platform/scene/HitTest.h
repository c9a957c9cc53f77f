// Scene hit testing: which nodes' geometry a ray (or a screen point seen
// through the point of view) meets, nearest first, one result per node.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>
#include <memory>

namespace vantiro {

class Node;

struct HitTestOptions {
    bool firstFoundOnly = false;   // stop at the first hit found
    bool ignoreHidden = true;      // skip hidden nodes, nodes under hidden ones, and opacity-0 nodes
    std::uint32_t categoryBitMask = 0xFFFFFFFFu;  // only nodes whose mask shares a bit with this
    bool boundingBoxOnly = false;  // intersect geometry bounds instead of triangles
};

struct HitTestResult {
    std::shared_ptr<Node> node;
    Vector3 localCoordinates{0.0f};  // in the node's own space
    Vector3 worldCoordinates{0.0f};
    Vector3 worldNormal{0.0f};       // unit length, facing the ray's origin side of the surface
    float distance = 0.0f;           // from the ray origin, in world units
    int faceIndex = -1;              // triangle index, -1 for bounding-box hits
};

}  // namespace vantiro
