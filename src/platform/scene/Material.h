// Surface description of a geometry. Materials are shared by pointer between
// geometries and clones: changing one changes every node that shows it.
#pragma once

#include "platform/foundation/Image.h"
#include "platform/foundation/Math.h"

#include <memory>
#include <string>
#include <variant>

namespace vantiro {

using LinearColor = Vector4;  // linear RGBA, 0..1

// What a material slot shows: a colour, an image asset by name, or a decoded image.
struct MaterialContents {
    std::variant<LinearColor, std::string, std::shared_ptr<const Image>> value{LinearColor(0, 0, 0, 1)};

    MaterialContents() = default;
    MaterialContents(LinearColor color) : value(color) {}                              // NOLINT: implicit on purpose
    MaterialContents(std::string assetName) : value(std::move(assetName)) {}     // NOLINT
    MaterialContents(std::shared_ptr<const Image> image) : value(std::move(image)) {}  // NOLINT

    bool isColor() const { return std::holds_alternative<LinearColor>(value); }
    bool isAssetName() const { return std::holds_alternative<std::string>(value); }
    bool isImage() const { return std::holds_alternative<std::shared_ptr<const Image>>(value); }
    const LinearColor* color() const { return std::get_if<LinearColor>(&value); }
    const std::string* assetName() const { return std::get_if<std::string>(&value); }
    const Image* image() const {
        const auto* held = std::get_if<std::shared_ptr<const Image>>(&value);
        return held ? held->get() : nullptr;
    }
};

enum class LightingModel { constant, lambert, blinn, phong, physicallyBased };

struct Material {
    std::string name;
    MaterialContents diffuse{LinearColor(1, 1, 1, 1)};
    MaterialContents specular{LinearColor(0, 0, 0, 1)};
    MaterialContents emission{LinearColor(0, 0, 0, 1)};
    LightingModel lightingModel = LightingModel::blinn;
    float metalness = 0.0f;
    float roughness = 0.5f;
    float transparency = 1.0f;  // 1 = opaque, 0 = invisible
    bool doubleSided = false;

    static std::shared_ptr<Material> make() { return std::make_shared<Material>(); }
};

}  // namespace vantiro
