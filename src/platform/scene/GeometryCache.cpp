#include "GeometryCache.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace vantiro {
namespace {

// Keys compare exact float values: 0.05 and 0.05000001 are different spheres.
using MaterialKey = std::tuple<float, float, float, float, LightingModel>;
using GeometryKey = std::tuple<GeometryKind, float, float, float, const Material*>;

struct Tables {
    std::mutex mutex;
    std::map<MaterialKey, std::weak_ptr<Material>> materials;
    std::map<GeometryKey, std::weak_ptr<Geometry>> geometries;
    std::size_t lookupsSincePrune = 0;
};

Tables& tables() {
    static Tables instance;
    return instance;
}

// Drops entries nobody holds any more, every so often, so a long session
// that made many sizes does not keep their keys forever.
void pruneNowAndThen(Tables& t) {
    if (++t.lookupsSincePrune < 1024) return;
    t.lookupsSincePrune = 0;
    std::erase_if(t.materials, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(t.geometries, [](const auto& entry) { return entry.second.expired(); });
}

template <typename Make>
std::shared_ptr<Geometry> cachedGeometry(const GeometryKey& key, const std::shared_ptr<Material>& material, Make&& make) {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    pruneNowAndThen(t);
    auto& slot = t.geometries[key];
    if (auto existing = slot.lock()) return existing;
    auto geometry = make();
    if (material) geometry->materials = {material};
    // A geometry keyed by a material's address must keep that material alive,
    // or a new material at the same address would find it; it does, through
    // its material list.
    slot = geometry;
    return geometry;
}

}  // namespace

std::shared_ptr<Material> GeometryCache::material(const LinearColor& diffuse, LightingModel lighting) {
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    pruneNowAndThen(t);
    auto& slot = t.materials[MaterialKey(diffuse.r, diffuse.g, diffuse.b, diffuse.a, lighting)];
    if (auto existing = slot.lock()) return existing;
    auto made = Material::make();
    made->diffuse = diffuse;
    made->lightingModel = lighting;
    slot = made;
    return made;
}

std::shared_ptr<Geometry> GeometryCache::sphere(float radius, const std::shared_ptr<Material>& material) {
    return cachedGeometry(GeometryKey(GeometryKind::sphere, radius, radius, radius, material.get()), material,
                          [&] { return Geometry::sphere(radius); });
}

std::shared_ptr<Geometry> GeometryCache::box(float width, float height, float length, const std::shared_ptr<Material>& material) {
    return cachedGeometry(GeometryKey(GeometryKind::box, width, height, length, material.get()), material,
                          [&] { return Geometry::box(width, height, length); });
}

}  // namespace vantiro
