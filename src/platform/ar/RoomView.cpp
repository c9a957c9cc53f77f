#include "platform/ar/RoomView.h"

#include "platform/ar/RayTests.h"

#include <algorithm>
#include <cmath>

namespace vantiro {
namespace {

// Whether anything of a mesh lies on the segment from the ray's origin to
// `before` along it: the first triangle found will do, and a mesh whose
// bounds the segment misses costs six divisions. (A prop's points are many
// and its triangles hundreds, so the nearest hit is not worth finding here.)
bool meshBlocks(const RoomSurface& mesh, const Ray& ray, float before) {
    if (!spanInBox(mesh.min, mesh.max, ray, 0.0f, before)) return false;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto t = intersectTriangle(mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2], ray);
        if (t && *t < before) return true;
    }
    return false;
}

}  // namespace

void RoomView::clear() {
    for (auto& hits : surfaceHits_) hits.clear();
    visiblePoints_.clear();
    seenFrom_.reset();
}

void RoomView::observe(const Room& room, const std::vector<FeaturePoint>& points, const Matrix4& camera, bool lit) {
    if (seenFrom_ && *seenFrom_ == camera && seenLit_ == lit && surfaceHits_.size() == room.surfaces.size()) return;
    surfaceHits_.resize(room.surfaces.size());
    clear();
    seenFrom_ = camera;
    seenLit_ = lit;
    sampleSurfaces(room, camera);
    if (lit) findVisiblePoints(room, points, camera);
}

void RoomView::sampleSurfaces(const Room& room, const Matrix4& camera) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Vector2 screen(viewport_.width * static_cast<float>(column) / (kColumns - 1),
                                 viewport_.height * static_cast<float>(row) / (kRows - 1));
            if (const auto hit = castRay(room, viewport_.rayThrough(camera, screen), range_)) {
                surfaceHits_[hit->surface].push_back(hit->point);
            }
        }
    }
}

void RoomView::findVisiblePoints(const Room& room, const std::vector<FeaturePoint>& points, const Matrix4& camera) {
    const Vector3 eye = translationOf(camera);
    const Matrix3 toCamera = glm::transpose(Matrix3(camera));
    const float tanHalfHeight = std::tan(viewport_.verticalFieldOfView * 0.5f);
    const float tanHalfWidth = tanHalfHeight * viewport_.aspect();
    // A point closer than this to the surface in front of it counts as on it.
    constexpr float surfaceSlack = 0.01f;

    for (std::uint32_t i = 0; i < points.size(); ++i) {
        const Vector3 offset = points[i].position - eye;
        const Vector3 local = toCamera * offset;
        const float depth = -local.z;
        if (depth <= viewport_.nearPlane) continue;
        if (std::abs(local.x) > depth * tanHalfWidth || std::abs(local.y) > depth * tanHalfHeight) continue;
        const float distance = glm::length(offset);
        if (distance > range_) continue;

        const Ray ray{eye, offset / distance};
        bool occluded = false;
        for (std::size_t s = 0; s < room.surfaces.size() && !occluded; ++s) {
            const RoomSurface& surface = room.surfaces[s];
            // A rectangle cannot hide its own points; a box or a mesh hides its far side.
            if (s == points[i].surface && surface.shape == SurfaceShape::rectangle) continue;
            if (surface.shape == SurfaceShape::mesh) {
                occluded = meshBlocks(surface, ray, distance - surfaceSlack);
                continue;
            }
            const auto t = surface.intersect(ray);
            occluded = t && *t < distance - surfaceSlack;
        }
        if (!occluded) visiblePoints_.push_back(i);
    }
}

}  // namespace vantiro
