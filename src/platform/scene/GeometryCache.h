// One shared geometry per identical primitive, and one shared material per
// colour and lighting model, so many nodes that look the same (brush tips,
// clones, agents) point at the same objects: the renderer then uploads one
// mesh and can draw them as one batch, and a node costs no geometry memory.
//
// What it hands out is shared: treat it as read-only (changing a cached
// material recolours every node that uses it). A primitive stays cached while
// any node holds it and is made again after the last one lets go.
// Safe to call from several threads.
#pragma once

#include "Geometry.h"
#include "Material.h"

#include <memory>

namespace vantiro {

class GeometryCache {
public:
    static std::shared_ptr<Material> material(const LinearColor& diffuse, LightingModel lighting = LightingModel::blinn);
    // With the default material of Geometry::sphere when `material` is null.
    static std::shared_ptr<Geometry> sphere(float radius, const std::shared_ptr<Material>& material = nullptr);
    static std::shared_ptr<Geometry> box(float width, float height, float length, const std::shared_ptr<Material>& material = nullptr);
};

}  // namespace vantiro
