#include "ScreenPictures.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "render/HeadlessGLContext.h"

#include <chrono>
#include <ctime>
#include <memory>

namespace vantiro {

std::optional<std::string> savePicture(const Image& picture, const std::filesystem::path& file) {
    if (picture.empty()) return std::string("the renderer gave no picture");
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "cannot make the folder " + file.parent_path().string() + ": " + error.message();
    std::string message;
    if (!writePng(picture, file, &message)) return "cannot write " + file.string() + ": " + message;
    return std::nullopt;
}

SnapshotWriter makeHeadlessSnapshotWriter() {
    struct Headless {
        std::unique_ptr<HeadlessGLContext> context;
        std::unique_ptr<Renderer> renderer;
        std::optional<std::string> failure;  // once made and failed, it stays failed
    };
    auto state = std::make_shared<Headless>();
    return [state](Platform& platform, const HostedApp& app,
                   const std::filesystem::path& file) -> std::optional<std::string> {
        if (!state->renderer && !state->failure) {
            auto context = HeadlessGLContext::create();
            if (auto* error = std::get_if<std::string>(&context)) {
                state->failure = "no headless OpenGL ES 3 context (EGL with Mesa's surfaceless platform is needed): " + *error;
            } else {
                state->context = std::move(std::get<std::unique_ptr<HeadlessGLContext>>(context));
                state->context->makeCurrent();
                auto renderer = Renderer::create(platform.content());
                if (auto* rendererError = std::get_if<std::string>(&renderer)) {
                    state->failure = "the renderer cannot start: " + *rendererError;
                } else {
                    state->renderer = std::move(std::get<std::unique_ptr<Renderer>>(renderer));
                }
            }
            if (state->failure) platformLog("HeadlessSnapshots::write()", *state->failure);
        }
        if (state->failure) return state->failure;
        state->context->makeCurrent();
        const Image picture = state->renderer->screenshot(platform, app.viewOptions(), kPictureWidth, kPictureHeight);
        return savePicture(picture, file);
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
    for (int k = 2; std::filesystem::exists(file) && k < 1000; ++k) {
        file = folder / (std::string(stamp) + " " + std::to_string(k) + ".png");
    }
    return file;
}

}  // namespace vantiro
