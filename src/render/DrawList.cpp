#include "render/DrawList.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace vantiro {
namespace {

constexpr float kInvisible = 1.0f / 512.0f;  // below what an 8-bit pixel shows

bool translucentContents(const MaterialContents& contents) {
    if (const auto* colour = contents.color()) return (*colour).a < 1.0f;
    return true;  // an image may carry alpha
}

// How many pixels the sphere's radius covers on screen; large when it is at or behind the eye.
float spherePixelRadius(const Geometry& geometry, const Matrix4& world, const Vector3& centreInView, const Matrix4& projection,
                        float viewportHeightPixels) {
    const float depth = -centreInView.z;
    if (depth <= 1e-4f) return std::numeric_limits<float>::max();
    const float scale = std::max({glm::length(Vector3(world[0])), glm::length(Vector3(world[1])), glm::length(Vector3(world[2]))});
    const float ndcRadius = geometry.dimensions().x * scale * projection[1][1] / depth;
    return ndcRadius * 0.5f * viewportHeightPixels;
}

}  // namespace

std::uint8_t sphereDetailFor(float pixelRadius) {
    if (pixelRadius < 4.0f) return 2;
    if (pixelRadius < 16.0f) return 1;
    return 0;
}

bool DrawList::isTranslucent(const Geometry& geometry) {
    for (const auto& material : geometry.materials) {
        if (!material) continue;
        if (material->transparency < 1.0f || translucentContents(material->diffuse)) return true;
    }
    return false;
}

void DrawList::build(const Node& root, const Matrix4& view, const Matrix4& projection, const DrawListOptions& options) {
    stack_.clear();
    opaque_.clear();
    scratch_.clear();
    instances_.clear();
    batches_.clear();
    culled_ = 0;
    const Frustum frustum(projection * view);

    stack_.push_back({&root, 1.0f});
    while (!stack_.empty()) {
        const Visit visit = stack_.back();
        stack_.pop_back();
        const Node& node = *visit.node;
        if (node.isHidden()) continue;
        const float opacity = visit.opacity * std::clamp(node.opacity(), 0.0f, 1.0f);
        if (opacity < kInvisible) continue;  // the whole subtree is invisible
        // Children are pushed in reverse so they are visited in tree order.
        const auto& children = node.childNodes();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (*child) stack_.push_back({child->get(), opacity});
        }
        const auto& geometry = node.geometry();
        if (!geometry || geometry->materials.empty()) continue;
        const Matrix4& world = node.worldTransform();
        const BoundingBox bounds = geometry->boundingBox().transformed(world);
        if (bounds.isEmpty() || (options.cull && !frustum.intersects(bounds))) {
            ++culled_;
            continue;
        }
        const auto instance = static_cast<std::uint32_t>(scratch_.size());
        scratch_.push_back({world, opacity});
        const bool highlighted = (node.categoryBitMask() & options.highlightMask) != 0;
        const Vector3 centre(view * Vector4(bounds.center(), 1.0f));
        const std::uint8_t detail =
            geometry->kind() == GeometryKind::sphere
                ? sphereDetailFor(spherePixelRadius(*geometry, world, centre, projection, options.viewportHeightPixels))
                : std::uint8_t{0};
        if (opacity < 1.0f || isTranslucent(*geometry)) {
            // firstInstance points into scratch_ until the instances are laid out below.
            batches_.push_back({&geometry, instance, 1, node.renderingOrder(), true, highlighted, -centre.z, detail});
        } else {
            opaque_.push_back({&geometry, instance, node.renderingOrder(), highlighted, detail});
        }
    }

    // Opaque nodes sharing geometry, rendering order and highlight become one batch.
    const auto key = [](const Pending& p) { return std::make_tuple(p.renderingOrder, p.geometry->get(), p.highlighted, p.detail); };
    std::sort(opaque_.begin(), opaque_.end(), [&](const Pending& a, const Pending& b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return a.instance < b.instance;  // stable: tree order within a batch
    });
    for (const auto& pending : opaque_) {
        if (batches_.empty() || batches_.back().translucent ||
            key(pending) != std::make_tuple(batches_.back().renderingOrder, batches_.back().geometry->get(),
                                            batches_.back().highlighted, batches_.back().detail)) {
            batches_.push_back({pending.geometry, static_cast<std::uint32_t>(instances_.size()), 0, pending.renderingOrder, false,
                                pending.highlighted, 0.0f, pending.detail});
        }
        instances_.push_back(scratch_[pending.instance]);
        ++batches_.back().instanceCount;
    }
    for (auto& batch : batches_) {
        if (!batch.translucent) continue;
        const auto at = static_cast<std::uint32_t>(instances_.size());
        instances_.push_back(scratch_[batch.firstInstance]);
        batch.firstInstance = at;
    }
    std::stable_sort(batches_.begin(), batches_.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.renderingOrder != b.renderingOrder) return a.renderingOrder < b.renderingOrder;
        if (a.translucent != b.translucent) return !a.translucent;
        return a.translucent && a.depth > b.depth;  // farthest translucent first
    });
}

}  // namespace vantiro
