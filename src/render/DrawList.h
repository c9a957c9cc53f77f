// What one frame draws of the scene graph, and in which order, built
// without OpenGL so it can be tested and measured on its own.
//
// The walk skips hidden nodes and nodes whose opacity (multiplied down the
// tree) is zero, with their subtrees; culls geometry whose world bounding box
// lies outside the frustum; and groups what is left:
//   - opaque nodes that look the same become one instanced batch: nodes
//     sharing a geometry, and nodes whose separate geometries describe the
//     same primitive in the same plain material (ShapeDescription), such as
//     a brush's tips made one by one;
//   - translucent nodes (opacity below 1, a translucent or textured
//     material) are drawn one by one, farthest first; a model with both
//     kinds of material (a saucer and its glass dome) has its opaque parts
//     batched with the opaque nodes and only its translucent parts sorted,
//     neighbours in that order from one model drawn as one instanced draw;
//   - a sphere that covers few pixels asks for a coarser mesh (`detail`), so
//     a room full of small paint spheres costs thousands of triangles, not
//     millions; an opaque one in plain colours, evenly scaled, is drawn as
//     an impostor instead (one quad, the sphere traced per pixel); a model
//     small on screen asks for a simplified copy of its mesh the same way.
// Batches are ordered by rendering order first, then opaque before
// translucent within one rendering order.
//
// Vectors and tables are kept between frames, so a steady scene allocates nothing.
#pragma once

#include "render/Frustum.h"
#include "render/ShapeDescription.h"

#include "platform/scene/Node.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vantiro {

// One node as the GPU sees it; the layout is the instance buffer's.
struct DrawInstance {
    Matrix4 model{1.0f};
    float opacity = 1.0f;
};

// Which of a geometry's mesh elements a batch draws, by its material.
enum class DrawParts : std::uint8_t { all, opaque, translucent };

struct DrawBatch {
    // The handle of the batch's first node (valid while the scene is
    // unchanged), so a GPU cache can hold the geometry weakly. Every node of
    // the batch shows this geometry or one that looks the same.
    const std::shared_ptr<Geometry>* geometry = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    int renderingOrder = 0;
    bool translucent = false;
    bool highlighted = false;
    float depth = 0.0f;  // translucent batches: distance ahead of the camera
    std::uint8_t detail = 0;  // 0: the geometry's own mesh; higher: coarser (spheres and models)
    bool impostor = false;    // spheres only: one quad per instance, traced in the fragment shader
    DrawParts parts = DrawParts::all;
    std::uint32_t look = 0;   // equal for batches whose nodes look the same this frame
};

// True when the material blends with what lies behind (transparency, a
// translucent colour or an image, which may carry alpha).
bool isTranslucentMaterial(const Material& material);

struct DrawListOptions {
    // Nodes whose category bit mask shares a bit with this are highlighted; 0: none.
    std::uint32_t highlightMask = 0;
    bool cull = true;
    // The height of the image in pixels, to judge how large a sphere appears.
    float viewportHeightPixels = 844.0f;
    // Small opaque spheres in plain colours as impostors (the renderer turns
    // this on); off, they draw as meshes of lower detail like the others.
    bool sphereImpostors = false;
    // Models small on screen as simplified copies of their meshes (the renderer turns this on).
    bool simplifyModels = false;
};

// The mesh detail a sphere of `pixelRadius` on screen needs: 0 full, 1 coarse, 2 coarsest.
std::uint8_t sphereDetailFor(float pixelRadius);
// The same for a model (a mesh geometry) whose bounding sphere has
// `pixelRadius` on screen: 0 its own mesh, 1 to 3 simplified copies whose
// points stray at most meshSimplificationError(detail) times the mesh's
// extent, which at that size stays within a pixel.
std::uint8_t meshDetailFor(float pixelRadius);
float meshSimplificationError(std::uint8_t detail);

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
        std::uint32_t look;  // equal for nodes that look the same (see lookOf)
        int renderingOrder;
        bool highlighted;
        std::uint8_t detail;
        bool impostor;
        DrawParts parts;
    };
    struct Visit {
        const Node* node;
        float opacity;
    };
    // What a geometry looks like this frame, as a small number, and whether it is a plain sphere.
    struct Look {
        std::uint32_t id;
        bool translucent;  // some material blends
        bool opaque;       // some material does not
        bool plain;        // described: colours and numbers only
    };
    const Look& lookOf(const Geometry& geometry);

    std::vector<Visit> stack_;
    std::vector<Pending> opaque_;
    std::vector<DrawInstance> scratch_;
    std::vector<DrawInstance> instances_;
    std::vector<DrawBatch> batches_;
    std::unordered_map<const Geometry*, Look> looks_;
    std::unordered_map<ShapeDescription, std::uint32_t, ShapeDescriptionHash> described_;
    std::size_t culled_ = 0;
};

}  // namespace vantiro
