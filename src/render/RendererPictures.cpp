/*
 * Connects a renderer to the platform as the source of AR view snapshots and of the session's
 * camera images. Both paths ask the RendererSource again for each picture, so the context is
 * current before any GL call and a missing renderer is handled at that moment. Snapshots are
 * rendered at a fixed size and then turned; camera images are handed over unturned.
 */
#include "render/RendererPictures.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/services/BlankARViewSnapshotter.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <utility>

namespace vantiro {

Image turnedPicture(Image picture, PictureTurn turn) {
    if (turn == PictureTurn::none || picture.empty()) return picture;
    // A quarter turn swaps the sides. A picture 2 wide and 3 high becomes 3 wide and 2 high;
    // clockwise, its pixel (0, 0) goes to (2, 0) and (0, 2) to (0, 0).
    Image out(picture.height, picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Clockwise: the left column becomes the top row.
            const int toX = turn == PictureTurn::clockwise ? picture.height - 1 - y : y;
            const int toY = turn == PictureTurn::clockwise ? x : picture.width - 1 - x;
            std::memcpy(out.pixel(toX, toY), picture.pixel(x, y), 4);
        }
    }
    return out;
}

RendererSnapshotter::RendererSnapshotter(const Platform& platform, RendererSource renderer,
                                         std::function<SceneViewOptions()> viewOptions, std::function<PictureTurn()> turn)
    : platform_(platform), renderer_(std::move(renderer)), viewOptions_(std::move(viewOptions)), turn_(std::move(turn)) {}

Image RendererSnapshotter::snapshot() {
    // The source runs before the binding is queried, because it makes the context current. Empty
    // callbacks are checked here and below, since calling an empty std::function throws.
    Renderer* renderer = renderer_ ? renderer_() : nullptr;
    if (!renderer) return BlankARViewSnapshotter("no OpenGL ES 3 context to render with").snapshot();
    // A tool may ask in the middle of the front end's own drawing: its framebuffer is put back.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    Image picture = renderer->snapshot(platform_, viewOptions_ ? viewOptions_() : SceneViewOptions{}, kARViewSnapshotWidth,
                                       kARViewSnapshotHeight);
    // Restored before the empty check, so the blank fallback also leaves the caller's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (picture.empty()) return BlankARViewSnapshotter("the renderer could not draw the AR view").snapshot();
    return turnedPicture(std::move(picture), turn_ ? turn_() : PictureTurn::none);
}

void installCameraImageProvider(Platform& platform, RendererSource renderer) {
    // The provider keeps this raw pointer, so the platform must stay at the same address for as
    // long as its session can ask for an image.
    const Platform* reader = &platform;
    platform.session().setCapturedImageProvider([reader, source = std::move(renderer)]() -> Image {
        Renderer* drawing = source ? source() : nullptr;
        if (!drawing) return {};
        return drawing->renderCameraImage(*reader, kCameraImageWidth, kCameraImageHeight);
    });
}

void installRendererPictures(Platform& platform, const RendererSource& renderer, std::function<SceneViewOptions()> viewOptions,
                             std::function<PictureTurn()> turn) {
    // The snapshotter holds a reference to `platform` and its own copy of the source; the camera
    // provider gets another copy.
    platform.services().arViewSnapshotter =
        std::make_unique<RendererSnapshotter>(platform, renderer, std::move(viewOptions), std::move(turn));
    installCameraImageProvider(platform, renderer);
}

}  // namespace vantiro
