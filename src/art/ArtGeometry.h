// Geometry of the art tools' per-frame nodes. A brush paints one node per
// frame and a sticker preview is rebuilt every frame, so nodes made with the
// same description share one geometry and material: a long stroke is many
// nodes but one mesh and one draw batch.
#pragma once

#include "core/ControllerTypes.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/Material.h"

#include <memory>
#include <string>

namespace vantiro {

// Remembers the geometry of the last description asked for.
class GeometryMemo {
public:
    template <class Make>
    std::shared_ptr<Geometry> get(const std::string& description, Make&& make) {
        if (!geometry_ || description != description_) {
            geometry_ = make();
            description_ = description;
        }
        return geometry_;
    }

private:
    std::string description_;
    std::shared_ptr<Geometry> geometry_;
};

// A sphere of radius `size`, or a box of edge 2 × `size`, coloured and lit by
// the brush style ("Neon" glows, "Metallic" is physically based, any other
// style is plain).
std::shared_ptr<Geometry> makeBrushTipGeometry(bool sphere, double size, const Vector4& color, const std::string& style);
std::string brushTipDescription(bool sphere, double size, const Vector4& color, const std::string& style);

// A square picture of edge `edge`.
std::shared_ptr<Geometry> makeStickerGeometry(double edge, const std::string& image, LightingModel lighting,
                                              bool doubleSided);
std::string stickerDescription(double edge, const std::string& image, LightingModel lighting, bool doubleSided);

// Moves `node` under `parent` without moving it in the world.
void reparentKeepingWorldTransform(const NodePtr& node, const NodePtr& parent);

}  // namespace vantiro
