/*
 * Copies out of a geometry the values that decide its mesh or its whole look, and hashes them.
 * meshShapeOf and describeShape both refuse kinds that isPrimitive does not list, and
 * describeShape also refuses materials it cannot express as plain values. The two hash functors
 * feed their fields one by one into a Hasher. localBoundsOf works from the dimensions too, but
 * falls back to the geometry's own box for other kinds.
 */
#include "render/ShapeDescription.h"

#include <bit>
#include <cstdint>

namespace vantiro {
namespace {

// FNV-1a over the values (not the bytes of the struct, whose padding is unset).
struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    // Shifting takes the lowest byte first on any machine, whatever its byte order: 0x0102 feeds
    // 0x02, 0x01, 0, 0.
    void add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void add(float number) { add(std::bit_cast<std::uint32_t>(number == 0.0f ? 0.0f : number)); }  // -0 hashes as 0, as it compares
    void add(const Vector3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const Vector4& v) {
        add(Vector3(v));
        add(v.w);
    }
};

// A kind added here also needs a case in localBoundsOf, or its bounds will come from boundingBox()
// instead of its size.
bool isPrimitive(GeometryKind kind) {
    return kind == GeometryKind::plane || kind == GeometryKind::box || kind == GeometryKind::sphere || kind == GeometryKind::cylinder;
}

}  // namespace

std::optional<MeshShape> meshShapeOf(const Geometry& geometry) {
    if (!isPrimitive(geometry.kind())) return std::nullopt;
    return MeshShape{geometry.kind(), geometry.dimensions(), geometry.chamferRadius()};
}

BoundingBox localBoundsOf(const Geometry& geometry) {
    const Vector3 d = geometry.dimensions();
    Vector3 half;
    switch (geometry.kind()) {
        // For spheres and cylinders x is a radius and is used whole, while box sides are full
        // lengths and are halved: a sphere with x = 2 reaches from -2 to 2, a box 2 wide from -1
        // to 1.
        case GeometryKind::sphere: half = Vector3(d.x); break;
        case GeometryKind::box: half = d * 0.5f; break;
        case GeometryKind::plane: half = Vector3(d.x * 0.5f, d.y * 0.5f, 0.0f); break;
        case GeometryKind::cylinder: half = Vector3(d.x, d.y * 0.5f, d.x); break;
        default: return geometry.boundingBox();
    }
    BoundingBox bounds;
    // Primitives are centred on their local origin, so one half extent gives both corners.
    bounds.min = -half;
    bounds.max = half;
    return bounds;
}

std::optional<ShapeDescription> describeShape(const Geometry& geometry) {
    // The order matters: front() may only be called once the size is known to be 1, and the
    // pointer is tested before it is dereferenced below.
    if (!isPrimitive(geometry.kind()) || geometry.materials.size() != 1 || !geometry.materials.front()) return std::nullopt;
    const Material& material = *geometry.materials.front();
    const LinearColor* diffuse = material.diffuse.color();
    const LinearColor* specular = material.specular.color();
    const LinearColor* emission = material.emission.color();
    // A null pointer means the slot holds no plain colour, and one such slot is enough to refuse
    // the geometry.
    if (!diffuse || !specular || !emission) return std::nullopt;
    ShapeDescription shape;
    shape.kind = geometry.kind();
    shape.dimensions = geometry.dimensions();
    shape.chamferRadius = geometry.chamferRadius();
    shape.diffuse = *diffuse;
    shape.specular = *specular;
    shape.emission = *emission;
    shape.lightingModel = material.lightingModel;
    shape.metalness = material.metalness;
    shape.roughness = material.roughness;
    shape.transparency = material.transparency;
    shape.doubleSided = material.doubleSided;
    return shape;
}

// A new field joins the defaulted operator== by itself but must be added here by hand. Leaving it
// out keeps lookups correct and only causes more collisions.
std::size_t ShapeDescriptionHash::operator()(const ShapeDescription& shape) const {
    Hasher h;
    h.add(static_cast<std::uint32_t>(shape.kind));
    h.add(shape.dimensions);
    h.add(shape.chamferRadius);
    h.add(shape.diffuse);
    h.add(shape.specular);
    h.add(shape.emission);
    h.add(static_cast<std::uint32_t>(shape.lightingModel));
    h.add(shape.metalness);
    h.add(shape.roughness);
    h.add(shape.transparency);
    h.add(static_cast<std::uint32_t>(shape.doubleSided));
    return static_cast<std::size_t>(h.value);
}

std::size_t MeshShapeHash::operator()(const MeshShape& shape) const {
    Hasher h;
    h.add(static_cast<std::uint32_t>(shape.kind));
    h.add(shape.dimensions);
    h.add(shape.chamferRadius);
    return static_cast<std::size_t>(h.value);
}

}  // namespace vantiro
