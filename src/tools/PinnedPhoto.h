// A photo pinned into the room: a flat picture node named "3DPhoto" that
// shows the snapshot on both sides. The node keeps a copy scaled down to at
// most 1024 pixels on its long side, so twenty pinned photos stay within
// 60 MB of pixels whatever size the snapshots come in.
#pragma once

#include "core/ControllerTypes.h"

#include "platform/foundation/Image.h"
#include "platform/scene/Material.h"

#include <memory>

namespace vantiro {

inline constexpr int kPinnedPhotoLongSide = 1024;

// `picture` unchanged when it fits within `longSide`, else resampled (stb)
// to fit, keeping its aspect.
Image fittedPicture(const Image& picture, int longSide = kPinnedPhotoLongSide);

// The "3DPhoto" node: a double-sided plane of `width` x `height` metres
// showing the fitted picture with the given lighting.
NodePtr makePinnedPhoto(const Image& picture, float width, float height, LightingModel lighting);

// The picture a pinned photo shows, or null for a node without one.
std::shared_ptr<const Image> pinnedPicture(const Node& photo);

}  // namespace vantiro
