// The renderer as the platform's picture services: the AR view snapshot a
// tool takes (ARViewSnapshotter) and the camera image the session's frames
// carry for the classifier. Both front ends install them: the window with
// its own renderer, the runner with the headless context it makes for
// `snapshot`. Where no renderer can be had the snapshot is blank (with a log
// line) and frames carry an empty camera image.
#pragma once

#include "render/Renderer.h"

#include "platform/services/ARViewSnapshotter.h"

#include <functional>

namespace vantiro {

class Platform;

// The renderer to draw with, its context made current; null when there is none.
using RendererSource = std::function<Renderer*()>;

// How the picture is turned so it stands upright for the way the device is held.
// Taken by value: an upright picture is handed back without a copy.
enum class PictureTurn { none, clockwise, counterclockwise };
Image turnedPicture(Image picture, PictureTurn turn);

class RendererSnapshotter final : public ARViewSnapshotter {
public:
    RendererSnapshotter(const Platform& platform, RendererSource renderer, std::function<SceneViewOptions()> viewOptions,
                        std::function<PictureTurn()> turn);
    Image snapshot() override;

private:
    const Platform& platform_;
    RendererSource renderer_;
    std::function<SceneViewOptions()> viewOptions_;
    std::function<PictureTurn()> turn_;
};

// The camera image of every session frame: the room alone, as the rear
// camera films it from the device pose, at a size an image classifier takes
// (the screen's proportions, so nothing is squeezed).
inline constexpr int kCameraImageWidth = 360;
inline constexpr int kCameraImageHeight = 780;
void installCameraImageProvider(Platform& platform, RendererSource renderer);

// Both of the above on `platform`.
void installRendererPictures(Platform& platform, const RendererSource& renderer, std::function<SceneViewOptions()> viewOptions,
                             std::function<PictureTurn()> turn);

}  // namespace vantiro
