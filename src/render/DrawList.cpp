#include "render/DrawList.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace vantiro {
namespace {

constexpr float kInvisible = 1.0f / 512.0f;  // below what an 8-bit pixel shows
// Axes scaled this close to evenly still make a sphere (an impostor cannot draw an ellipsoid).
constexpr float kEvenScale = 1e-3f;

bool translucentContents(const MaterialContents& contents) {
    if (const auto* colour = contents.color()) return (*colour).a < 1.0f;
    return true;  // an image may carry alpha
}

// How many pixels a sphere of `worldRadius` at `depth` ahead of the eye covers on screen; large when it is at or behind the eye.
float spherePixelRadius(float worldRadius, float depth, const Matrix4& projection, float viewportHeightPixels) {
    if (depth <= 1e-4f) return std::numeric_limits<float>::max();
    const float ndcRadius = worldRadius * projection[1][1] / depth;
    return ndcRadius * 0.5f * viewportHeightPixels;
}

// Batches sort by rendering order, then by this: what the nodes look like, highlight, mesh detail, impostor.
std::uint64_t batchKey(std::uint32_t look, bool highlighted, std::uint8_t detail, bool impostor) {
    return (static_cast<std::uint64_t>(look) << 16) | (static_cast<std::uint64_t>(highlighted) << 9) |
           (static_cast<std::uint64_t>(detail) << 1) | static_cast<std::uint64_t>(impostor);
}

}  // namespace

std::uint8_t sphereDetailFor(float pixelRadius) {
    if (pixelRadius < 4.0f) return 2;
    if (pixelRadius < 16.0f) return 1;
    return 0;
}

// The mesh's extent is at most the bounding sphere's diameter, so a level's
// error in pixels is at most its error times 2 x pixelRadius: under 1 here.
std::uint8_t meshDetailFor(float pixelRadius) {
    if (pixelRadius < 8.0f) return 3;
    if (pixelRadius < 16.0f) return 2;
    if (pixelRadius < 48.0f) return 1;
    return 0;
}

float meshSimplificationError(std::uint8_t detail) {
    constexpr float errors[] = {0.0f, 0.01f, 0.03f, 0.06f};
    return errors[std::min<std::size_t>(detail, 3)];
}

bool isTranslucentMaterial(const Material& material) {
    return material.transparency < 1.0f || translucentContents(material.diffuse);
}

bool DrawList::isTranslucent(const Geometry& geometry) {
    for (const auto& material : geometry.materials) {
        if (material && isTranslucentMaterial(*material)) return true;
    }
    return false;
}

const DrawList::Look& DrawList::lookOf(const Geometry& geometry) {
    // Once per geometry per frame: ten thousand nodes sharing one pay a look-up each.
    const auto [found, isNew] = looks_.try_emplace(&geometry, Look{0, false, false, false});
    Look& look = found->second;
    if (!isNew) return look;
    for (const auto& material : geometry.materials) {
        if (!material) continue;
        (isTranslucentMaterial(*material) ? look.translucent : look.opaque) = true;
    }
    const auto next = static_cast<std::uint32_t>(looks_.size() - 1);
    if (auto described = describeShape(geometry)) {
        look.id = described_.try_emplace(*described, next).first->second;
        look.plain = true;
    } else {
        // Distinct from every described look: ids are handed out once, in order of first sight.
        look.id = next;
    }
    return look;
}

void DrawList::build(const Node& root, const Matrix4& view, const Matrix4& projection, const DrawListOptions& options) {
    stack_.clear();
    opaque_.clear();
    scratch_.clear();
    instances_.clear();
    batches_.clear();
    looks_.clear();
    described_.clear();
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
        const BoundingBox bounds = localBoundsOf(*geometry).transformed(world);
        if (bounds.isEmpty() || (options.cull && !frustum.intersects(bounds))) {
            ++culled_;
            continue;
        }
        const auto instance = static_cast<std::uint32_t>(scratch_.size());
        scratch_.push_back({world, opacity});
        const bool highlighted = (node.categoryBitMask() & options.highlightMask) != 0;
        const Vector3 centre(view * Vector4(bounds.center(), 1.0f));
        const Look& look = lookOf(*geometry);
        const bool translucent = opacity < 1.0f || look.translucent;
        std::uint8_t detail = 0;
        bool impostor = false;
        if (geometry->kind() == GeometryKind::sphere) {
            const Vector3 scales(glm::length(Vector3(world[0])), glm::length(Vector3(world[1])), glm::length(Vector3(world[2])));
            const float largest = std::max({scales.x, scales.y, scales.z});
            detail = sphereDetailFor(spherePixelRadius(geometry->dimensions().x * largest, -centre.z, projection, options.viewportHeightPixels));
            const float smallest = std::min({scales.x, scales.y, scales.z});
            impostor = options.sphereImpostors && detail > 0 && look.plain && !translucent && largest - smallest <= kEvenScale * largest;
            if (impostor) detail = 0;  // traced, so any size on screen is exact: one batch for all of them
        } else if (options.simplifyModels && geometry->kind() == GeometryKind::mesh) {
            // Half the box's diagonal: the radius of a sphere that holds the model.
            const float radius = 0.5f * glm::length(bounds.max - bounds.min);
            detail = meshDetailFor(spherePixelRadius(radius, -centre.z, projection, options.viewportHeightPixels));
        }
        // A node at full opacity whose model mixes opaque and translucent materials is split in two.
        const bool split = opacity >= 1.0f && look.translucent && look.opaque;
        if (translucent) {
            // firstInstance points into scratch_ until the instances are laid out below.
            batches_.push_back({&geometry, instance, 1, node.renderingOrder(), true, highlighted, -centre.z, detail, false,
                                split ? DrawParts::translucent : DrawParts::all, look.id});
        }
        if (!translucent || split) {
            opaque_.push_back({&geometry, instance, look.id, node.renderingOrder(), highlighted, detail, impostor,
                               split ? DrawParts::opaque : DrawParts::all});
        }
    }

    // Opaque nodes that look the same, with the same rendering order, highlight and mesh become one batch.
    const auto key = [](const Pending& p) { return std::make_pair(p.renderingOrder, batchKey(p.look, p.highlighted, p.detail, p.impostor)); };
    std::sort(opaque_.begin(), opaque_.end(), [&](const Pending& a, const Pending& b) {
        const auto ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return a.instance < b.instance;  // stable: tree order within a batch
    });
    std::pair<int, std::uint64_t> open{0, 0};
    for (const auto& pending : opaque_) {
        const auto pendingKey = key(pending);
        if (batches_.empty() || batches_.back().translucent || pendingKey != open) {
            batches_.push_back({pending.geometry, static_cast<std::uint32_t>(instances_.size()), 0, pending.renderingOrder, false,
                                pending.highlighted, 0.0f, pending.detail, pending.impostor, pending.parts, pending.look});
            open = pendingKey;
        }
        instances_.push_back(scratch_[pending.instance]);
        ++batches_.back().instanceCount;
    }
    std::stable_sort(batches_.begin(), batches_.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.renderingOrder != b.renderingOrder) return a.renderingOrder < b.renderingOrder;
        if (a.translucent != b.translucent) return !a.translucent;
        return a.translucent && a.depth > b.depth;  // farthest translucent first
    });
    // Translucent instances are laid out in drawing order. A run of
    // neighbours that are the glass parts of one model (a crowd of saucers'
    // domes) becomes one instanced draw: instances blend in order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        DrawBatch batch = batches_[i];
        if (batch.translucent) {
            const DrawInstance& instance = scratch_[batch.firstInstance];
            DrawBatch* previous = kept > 0 ? &batches_[kept - 1] : nullptr;
            if (batch.parts == DrawParts::translucent && previous && previous->translucent && previous->look == batch.look &&
                previous->parts == batch.parts &&
                previous->renderingOrder == batch.renderingOrder && previous->highlighted == batch.highlighted &&
                previous->detail == batch.detail) {
                instances_.push_back(instance);
                ++previous->instanceCount;
                continue;
            }
            batch.firstInstance = static_cast<std::uint32_t>(instances_.size());
            instances_.push_back(instance);
        }
        batches_[kept++] = batch;
    }
    batches_.resize(kept);
}

}  // namespace vantiro
