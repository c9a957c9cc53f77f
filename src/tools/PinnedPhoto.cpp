/*
 * Scales a snapshot down and shows it on a plane node, and reads the picture back from such a
 * node. makePinnedPhoto() sends its input through fittedPicture() and stores the result as a
 * shared const Image in the diffuse contents of the plane's one material. pinnedPicture() looks in
 * that same slot, so both must agree on the stored type.
 */
#include "tools/PinnedPhoto.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>

namespace vantiro {

Image fittedPicture(const Image& picture, int longSide) {
    const int longest = std::max(picture.width, picture.height);
    // Pictures are only ever shrunk. The empty test also ends the call before the division below
    // could meet a zero side.
    if (picture.empty() || longest <= longSide) return picture;
    const double factor = static_cast<double>(longSide) / longest;
    // A 4032 x 3024 picture at 1024 gives a factor of about 0.254 and 1024 x 768. The floor of 1
    // matters for extreme strips: 5000 x 2 would round to a height of 0.
    const int width = std::max(1, static_cast<int>(std::lround(picture.width * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(picture.height * factor)));
    Image out(width, height);
    // Snapshots are opaque, so the alpha channel needs no premultiplying. A
    // tent filter in linear light: a photo on a wall needs no sharper kernel,
    // and it costs about a third less than the default (wider) one.
    const int ok = stbir_resize_uint8_generic(picture.pixels.data(), picture.width, picture.height, picture.width * 4,
                                              out.pixels.data(), width, height, width * 4, 4, 3, STBIR_FLAG_ALPHA_PREMULTIPLIED,
                                              STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_SRGB, nullptr);
    // stb returns 0 on failure. The contents of `out` can't be relied on then, so the caller gets
    // the full-size picture instead.
    if (ok == 0) {
        platformLog("fittedPicture()", "resampling a " + std::to_string(picture.width) + " x " +
                                           std::to_string(picture.height) + " picture failed; it is kept as it is");
        return picture;
    }
    return out;
}

NodePtr makePinnedPhoto(const Image& picture, float width, float height, LightingModel lighting) {
    auto geometry = Geometry::plane(width, height);
    auto material = Material::make();
    material->diffuse = MaterialContents(std::make_shared<const Image>(fittedPicture(picture)));
    material->doubleSided = true;
    material->lightingModel = lighting;
    geometry->materials = {material};
    auto node = Node::make(geometry);
    node->setName("3DPhoto");
    return node;
}

std::shared_ptr<const Image> pinnedPicture(const Node& photo) {
    const auto& geometry = photo.geometry();
    if (!geometry || geometry->materials.empty() || !geometry->firstMaterial()) return nullptr;
    // get_if yields null when the diffuse contents hold another kind of value, so such a node
    // counts as having no picture.
    const auto* held = std::get_if<std::shared_ptr<const Image>>(&geometry->firstMaterial()->diffuse.value);
    return held ? *held : nullptr;
}

}  // namespace vantiro
