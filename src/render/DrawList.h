// What one frame draws of the scene graph, and in which order, built
// without OpenGL so it can be tested and measured on its own.
//
// The walk skips hidden nodes and nodes whose opacity (multiplied down the
// tree) is zero, with their subtrees; culls geometry whose world bounding box
// lies outside the frustum; and groups what is left:
//   - opaque nodes sharing a geometry (and so its materials) become one
//     instanced batch;
//   - translucent nodes (opacity below 1, a translucent or textured
//     material) are drawn one by one, farthest first;
//   - a sphere that covers few pixels asks for a coarser mesh (`detail`), so
//     a room full of small paint spheres costs thousands of triangles, not millions.
// Batches are ordered by rendering order first, then opaque before
// translucent within one rendering order.
//
// Vectors are kept between frames, so a steady scene allocates nothing.
#pragma once

#include "render/Frustum.h"

#include "platform/scene/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantiro {

// One node as the GPU sees it; the layout is the instance buffer's.
struct DrawInstance {
    Matrix4 model{1.0f};
    float opacity = 1.0f;
};

struct DrawBatch {
    // The node's own handle (valid while the scene is unchanged), so a GPU
    // cache can hold the geometry weakly.
    const std::shared_ptr<Geometry>* geometry = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    int renderingOrder = 0;
    bool translucent = false;
    bool highlighted = false;
    float depth = 0.0f;  // translucent batches: distance ahead of the camera
    std::uint8_t detail = 0;  // 0: the geometry's own mesh; higher: coarser (spheres only)
};

struct DrawListOptions {
    // Nodes whose category bit mask shares a bit with this are highlighted; 0: none.
    std::uint32_t highlightMask = 0;
    bool cull = true;
    // The height of the image in pixels, to judge how large a sphere appears.
    float viewportHeightPixels = 844.0f;
};

// The mesh detail a sphere of `pixelRadius` on screen needs: 0 full, 1 coarse, 2 coarsest.
std::uint8_t sphereDetailFor(float pixelRadius);

class DrawList {
public:
    void build(const Node& root, const Matrix4& view, const Matrix4& projection, const DrawListOptions& options = {});

    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<DrawInstance>& instances() const { return instances_; }
    std::size_t culledCount() const { return culled_; }

    // True when a material makes its geometry blend with what lies behind.
    static bool isTranslucent(const Geometry& geometry);

private:
    struct Pending {
        const std::shared_ptr<Geometry>* geometry;
        std::uint32_t instance;
        int renderingOrder;
        bool highlighted;
        std::uint8_t detail;
    };
    struct Visit {
        const Node* node;
        float opacity;
    };

    std::vector<Visit> stack_;
    std::vector<Pending> opaque_;
    std::vector<DrawInstance> scratch_;
    std::vector<DrawInstance> instances_;
    std::vector<DrawBatch> batches_;
    std::size_t culled_ = 0;
};

}  // namespace vantiro
