// Room geometry: plane frames, ray intersection, feature point generation.
// Props' meshes are read in RoomProps.cpp.
#include "platform/ar/Room.h"

#include "platform/ar/RayTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantiro {
namespace {

int normalAxisOf(const RoomSurface& surface) {
    for (int axis = 0; axis < 3; ++axis) {
        if (surface.min[axis] == surface.max[axis]) return axis;
    }
    return 1;
}

std::optional<float> intersectRectangle(const RoomSurface& surface, const Ray& ray) {
    const int axis = normalAxisOf(surface);
    const float along = ray.direction[axis];
    if (std::abs(along) < 1e-8f) return std::nullopt;
    const float t = (surface.min[axis] - ray.origin[axis]) / along;
    if (t <= 0.0f) return std::nullopt;
    const Vector3 p = ray.origin + t * ray.direction;
    constexpr float slack = 1e-5f;
    for (int other = 0; other < 3; ++other) {
        if (other == axis) continue;
        if (p[other] < surface.min[other] - slack || p[other] > surface.max[other] + slack) return std::nullopt;
    }
    return t;
}

std::optional<float> intersectBox(const RoomSurface& surface, const Ray& ray) {
    const auto span = spanInBox(surface.min, surface.max, ray, -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::infinity());
    if (!span || span->first <= 0.0f) return std::nullopt;
    return span->first;
}

// The nearest entry into the bounds, or 0 when the ray starts inside them;
// nullopt when it misses. A cheap test before a mesh's triangles.
std::optional<float> enterBounds(const Vector3& lo, const Vector3& hi, const Ray& ray) {
    const auto span = spanInBox(lo, hi, ray, 0.0f, std::numeric_limits<float>::infinity());
    if (!span) return std::nullopt;
    return span->first;
}

// Either side of a triangle counts (intersectTriangle): a prop's part may be
// seen from behind (the underside of a table top).
std::optional<float> intersectMesh(const RoomSurface& surface, const Ray& ray) {
    constexpr float slack = 1e-4f;
    if (!enterBounds(surface.min - slack, surface.max + slack, ray)) return std::nullopt;
    std::optional<float> nearest;
    for (std::size_t i = 0; i + 2 < surface.triangles.size(); i += 3) {
        const auto t = intersectTriangle(surface.triangles[i], surface.triangles[i + 1], surface.triangles[i + 2], ray);
        if (t && (!nearest || *t < *nearest)) nearest = t;
    }
    return nearest;
}

// SplitMix64: small, fast and the same on every platform, unlike the
// standard distributions.
class PointGenerator {
public:
    explicit PointGenerator(std::uint64_t seed) : state_(seed) {}
    float unit() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    }

private:
    std::uint64_t state_;
};

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 0xCBF29CE484222325ull) {
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Points on one axis-aligned face: `fixedAxis` at `fixedValue`, the other
// two spanning [lo, hi].
void scatterOnFace(PointGenerator& generator, float density, int fixedAxis, float fixedValue, const Vector3& lo,
                   const Vector3& hi, std::size_t surface, std::vector<FeaturePoint>& out) {
    const int a = (fixedAxis + 1) % 3;
    const int b = (fixedAxis + 2) % 3;
    const float area = (hi[a] - lo[a]) * (hi[b] - lo[b]);
    // A bound keeps a mistyped density from stalling every frame.
    constexpr float maxPointsPerFace = 20000.0f;
    const auto count = static_cast<std::size_t>(std::min(std::round(density * area), maxPointsPerFace));
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 p{0.0f};
        p[fixedAxis] = fixedValue;
        p[a] = lo[a] + generator.unit() * (hi[a] - lo[a]);
        p[b] = lo[b] + generator.unit() * (hi[b] - lo[b]);
        out.push_back({p, surface});
    }
}

// About `density` points per square metre over the mesh's area, each on a
// triangle picked in proportion to its area, at a random place inside it.
void scatterOnMesh(PointGenerator& generator, float density, const RoomSurface& surface, std::size_t index,
                   std::vector<FeaturePoint>& out) {
    const std::size_t count = surface.triangles.size() / 3;
    std::vector<float> cumulative(count);
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& a = surface.triangles[3 * i];
        total += 0.5f * glm::length(glm::cross(surface.triangles[3 * i + 1] - a, surface.triangles[3 * i + 2] - a));
        cumulative[i] = total;
    }
    constexpr float maxPointsPerMesh = 20000.0f;
    const auto points = static_cast<std::size_t>(std::min(std::round(density * total), maxPointsPerMesh));
    for (std::size_t n = 0; n < points; ++n) {
        const float pick = generator.unit() * total;
        const auto found = std::upper_bound(cumulative.begin(), cumulative.end(), pick);
        const std::size_t i = std::min(static_cast<std::size_t>(found - cumulative.begin()), count - 1);
        float u = generator.unit();
        float v = generator.unit();
        if (u + v > 1.0f) {  // fold the far half of the square back into the triangle
            u = 1.0f - u;
            v = 1.0f - v;
        }
        const Vector3& a = surface.triangles[3 * i];
        out.push_back({a + u * (surface.triangles[3 * i + 1] - a) + v * (surface.triangles[3 * i + 2] - a), index});
    }
}

}  // namespace

Matrix4 RoomSurface::planeFrame() const {
    const Vector3 y = glm::normalize(normal);
    const Vector3 x = isHorizontal() ? Vector3(1, 0, 0) : glm::normalize(glm::cross(Vector3(0, 1, 0), y));
    const Vector3 z = glm::cross(x, y);
    Matrix4 frame(1.0f);
    frame[0] = Vector4(x, 0.0f);
    frame[1] = Vector4(y, 0.0f);
    frame[2] = Vector4(z, 0.0f);
    frame[3] = Vector4((min + max) * 0.5f, 1.0f);
    return frame;
}

std::optional<float> RoomSurface::intersect(const Ray& ray) const {
    switch (shape) {
        case SurfaceShape::rectangle: return intersectRectangle(*this, ray);
        case SurfaceShape::box: return intersectBox(*this, ray);
        case SurfaceShape::mesh: return intersectMesh(*this, ray);
    }
    return std::nullopt;
}

std::optional<RoomHit> castRay(const Room& room, const Ray& ray, float maxDistance) {
    std::optional<RoomHit> nearest;
    for (std::size_t i = 0; i < room.surfaces.size(); ++i) {
        const RoomSurface& surface = room.surfaces[i];
        if (surface.shape == SurfaceShape::mesh) {
            // A mesh's triangles only matter where its bounds come before what is already hit.
            constexpr float slack = 1e-4f;
            const auto enter = enterBounds(surface.min - slack, surface.max + slack, ray);
            if (!enter || *enter >= (nearest ? nearest->distance : maxDistance)) continue;
        }
        const auto t = surface.intersect(ray);
        if (!t || *t >= maxDistance || (nearest && *t >= nearest->distance)) continue;
        nearest = RoomHit{i, *t, ray.origin + *t * ray.direction};
    }
    return nearest;
}

std::vector<FeaturePoint> generateFeaturePoints(const Room& room) {
    std::vector<FeaturePoint> points;
    for (std::size_t i = 0; i < room.surfaces.size(); ++i) {
        const RoomSurface& s = room.surfaces[i];
        if (!s.isTextured()) continue;
        PointGenerator generator(fnv1a(s.name, fnv1a("/", fnv1a(room.name))));
        const float density = s.texture.featureDensity;
        if (s.shape == SurfaceShape::mesh) {
            scatterOnMesh(generator, density, s, i, points);
            continue;
        }
        if (s.shape == SurfaceShape::rectangle) {
            const int axis = normalAxisOf(s);
            scatterOnFace(generator, density, axis, s.min[axis], s.min, s.max, i, points);
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != 1) scatterOnFace(generator, density, axis, s.min[axis], s.min, s.max, i, points);
            scatterOnFace(generator, density, axis, s.max[axis], s.min, s.max, i, points);
        }
    }
    return points;
}

}  // namespace vantiro
