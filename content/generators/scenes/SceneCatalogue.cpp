/*
 * Joins the families' scene lists into one catalogue, derives output paths from logical names, and
 * refits finished models to a wanted size. Refitting first measures the whole node tree, then
 * bakes the scale and shift into the vertices, so the measuring and baking passes must treat node
 * transforms alike.
 */
#include "SceneCatalogue.h"

#include <algorithm>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace vantiro::content {

// Only collects entries, in the family order listed here; no scene is built and repeated names are
// not filtered out.
std::vector<SceneEntry> allScenes() {
    std::vector<SceneEntry> all;
    for (auto family : {uiScenes, saucerScenes, propScenes, plantScenes, worldScenes, roomFurnitureScenes, weaponScenes}) {
        std::vector<SceneEntry> part = family();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::string gltfPathFor(const std::string& logicalName) {
    const std::string ext = ".scn";
    // The length test comes first because the unsigned subtraction would wrap on a shorter name. A
    // name without the ending just gains ".gltf".
    if (logicalName.size() >= ext.size() && logicalName.compare(logicalName.size() - ext.size(), ext.size(), ext) == 0) {
        return logicalName.substr(0, logicalName.size() - ext.size()) + ".gltf";
    }
    return logicalName + ".gltf";
}

namespace {
void accumulate(const SceneNode& node, const glm::mat4& parent, Bounds& bounds) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
                            glm::scale(glm::mat4(1.0f), node.scale);
    const glm::mat4 world = parent * local;
    for (const MeshPart& part : node.parts) {
        // Testing every transformed vertex keeps the box tight for rotated parts.
        for (const glm::vec3& p : part.mesh.positions) {
            const glm::vec3 q = glm::vec3(world * glm::vec4(p, 1.0f));
            bounds.lo = glm::min(bounds.lo, q);
            bounds.hi = glm::max(bounds.hi, q);
        }
    }
    for (const SceneNode& child : node.children) accumulate(child, world, bounds);
}
}  // namespace

// A tree without vertices leaves the bounds inverted, so size() and centre() return zero.
Bounds boundsOf(const SceneNode& node) {
    Bounds bounds;
    accumulate(node, glm::mat4(1.0f), bounds);
    return bounds;
}

namespace {
// Must compose exactly as accumulate() does, or the baked size would differ from the measured one.
glm::mat4 localMatrix(const SceneNode& node) {
    return glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
           glm::scale(glm::mat4(1.0f), node.scale);
}

// Moves the unnamed parts of `node`'s tree into `out` (transformed by
// `matrix`); named descendants stay nodes of their own under `out`.
void bakeInto(SceneNode& out, const SceneNode& node, const glm::mat4& matrix, bool isTop) {
    // The whole subtree is copied and only its root transform rewritten, as deeper nodes are
    // relative to it. Skew is dropped, so the result is exact only without shear.
    if (!isTop && !node.name.empty()) {
        SceneNode kept = node;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        glm::decompose(matrix * localMatrix(node), scale, rotation, translation, skew, perspective);
        kept.translation = translation;
        kept.rotation = rotation;
        kept.scale = scale;
        out.children.push_back(std::move(kept));
        return;
    }
    const glm::mat4 world = matrix * localMatrix(node);
    for (const MeshPart& part : node.parts) out.parts.push_back({part.material, transformed(part.mesh, world)});
    for (const SceneNode& child : node.children) bakeInto(out, child, world, false);
}
}  // namespace

SceneNode fitted(const std::string& name, const SceneNode& model, float size, bool restOnGround) {
    const Bounds b = boundsOf(model);
    const glm::vec3 extent = b.size();
    // The floor avoids dividing by zero for an empty model.
    const float largest = std::max({extent.x, extent.y, extent.z, 1e-6f});
    const float factor = size / largest;
    glm::vec3 anchor = b.centre();
    if (restOnGround) anchor.y = b.lo.y;
    SceneNode out(name);
    // Read right to left: the anchor moves to the origin, then the scale applies. `out` keeps an
    // identity transform for the caller to set.
    bakeInto(out, model, glm::scale(glm::mat4(1.0f), glm::vec3(factor)) * glm::translate(glm::mat4(1.0f), -anchor), true);
    return out;
}

}  // namespace vantiro::content
