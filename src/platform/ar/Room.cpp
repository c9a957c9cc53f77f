// Room geometry: plane frames, ray intersection, feature point generation.
#include "platform/ar/Room.h"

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
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (std::abs(d) < 1e-8f) {
            if (o < surface.min[axis] || o > surface.max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (surface.min[axis] - o) / d;
        float t1 = (surface.max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (enter <= 0.0f) return std::nullopt;
    return enter;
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
    return shape == SurfaceShape::rectangle ? intersectRectangle(*this, ray) : intersectBox(*this, ray);
}

std::optional<RoomHit> castRay(const Room& room, const Ray& ray, float maxDistance) {
    std::optional<RoomHit> nearest;
    for (std::size_t i = 0; i < room.surfaces.size(); ++i) {
        const auto t = room.surfaces[i].intersect(ray);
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
