/*
 * Renders the screen without a window and saves pictures as PNG files. The snapshot writer and the
 * picture installer share one HeadlessRendering, which builds its context and renderer on the
 * first request and keeps either the renderer or the reason it failed. Failures travel back as
 * messages, and an empty optional means success.
 */
#include "ScreenPictures.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "render/RendererPictures.h"

#include <chrono>
#include <ctime>
#include <memory>

namespace vantiro {

std::optional<std::string> savePicture(const Image& picture, const std::filesystem::path& file) {
    if (picture.empty()) return std::string("the renderer gave no picture");
    std::error_code error;
    // A bare file name has no parent and skips this. A folder that already exists is not an error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "cannot make the folder " + file.parent_path().string() + ": " + error.message();
    std::string message;
    if (!writePng(picture, file, &message)) return "cannot write " + file.string() + ": " + message;
    return std::nullopt;
}

PictureTurn pictureTurnFor(script::Orientation orientation) {
    switch (orientation) {
        case script::Orientation::portrait: return PictureTurn::none;
        case script::Orientation::landscapeLeft: return PictureTurn::clockwise;
        case script::Orientation::landscapeRight: return PictureTurn::counterclockwise;
    }
    return PictureTurn::none;
}

Renderer* HeadlessRendering::renderer(const ContentLocator& content) {
    // Setup runs only while there is neither a renderer nor a failure, so a failed attempt is not
    // repeated.
    if (!renderer_ && !failure_) {
        auto context = HeadlessGLContext::create();
        if (auto* error = std::get_if<std::string>(&context)) {
            failure_ = "no headless OpenGL ES 3 context (EGL with Mesa's surfaceless platform is needed): " + *error;
        } else {
            context_ = std::move(std::get<std::unique_ptr<HeadlessGLContext>>(context));
            // The context has to be current before the renderer is created, since OpenGL calls act
            // on the thread's current context.
            context_->makeCurrent();
            auto made = Renderer::create(content);
            if (auto* rendererError = std::get_if<std::string>(&made)) {
                failure_ = "the renderer cannot start: " + *rendererError;
            } else {
                renderer_ = std::move(std::get<std::unique_ptr<Renderer>>(made));
            }
        }
        if (failure_) platformLog("HeadlessRendering::renderer()", *failure_);
    }
    if (failure_) return nullptr;
    // Made current again on each call, because another context may have been made current in
    // between.
    context_->makeCurrent();
    return renderer_.get();
}

SnapshotWriter makeHeadlessSnapshotWriter(std::shared_ptr<HeadlessRendering> rendering) {
    return [rendering](Platform& platform, const HostedApp& app, const std::filesystem::path& file) -> std::optional<std::string> {
        Renderer* renderer = rendering->renderer(platform.content());
        // A null renderer comes with a stored failure, so this returns a message; an empty
        // optional here would read as success.
        if (!renderer) return rendering->failure();
        const Image picture = renderer->screenshot(platform, app.viewOptions(), kPictureWidth, kPictureHeight);
        return savePicture(picture, file);
    };
}

PictureInstaller makeHeadlessPictureInstaller(std::shared_ptr<HeadlessRendering> rendering) {
    return [rendering](Platform& platform, std::function<SceneViewOptions()> viewOptions, std::function<script::Orientation()> orientation) {
        // Copied so that the renderer callback holds its own locator rather than a reference into
        // the platform.
        const ContentLocator content = platform.content();
        // The orientation is asked for when a picture is turned, not at installation, so it
        // follows the device. Without a callback the phone counts as portrait.
        installRendererPictures(
            platform, [rendering, content] { return rendering->renderer(content); }, std::move(viewOptions),
            [held = std::move(orientation)] { return pictureTurnFor(held ? held() : script::Orientation::portrait); });
    };
}

std::filesystem::path nextScreenshotFile(const std::filesystem::path& picturesFolder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "Vantiro %Y-%m-%d at %H.%M.%S", &local);
    const std::filesystem::path folder = picturesFolder / "Screenshots";
    std::filesystem::path file = folder / (std::string(stamp) + ".png");
    // If the plain name is taken, the second picture in the same second ends in " 2.png" and the
    // third in " 3.png". The file is not created here, so a name counts as taken only once its
    // picture is saved.
    for (int k = 2; std::filesystem::exists(file) && k < 1000; ++k) {
        file = folder / (std::string(stamp) + " " + std::to_string(k) + ".png");
    }
    return file;
}

}  // namespace vantiro
