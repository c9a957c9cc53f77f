// Pictures of the screen through the renderer: the runner's `snapshot`
// rendered in a headless OpenGL ES context (made on the first snapshot), and
// where the window's screenshots go.
#pragma once

#include "app/CommandLine.h"
#include "app/HostedApp.h"
#include "app/ScriptRunner.h"

#include "render/HeadlessGLContext.h"
#include "render/Renderer.h"
#include "render/RendererPictures.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vantiro {

// Snapshots and screenshots are drawn at twice the screen's points:
// 780 x 1688 pixels, a phone's own pixel density.
inline constexpr float kPictureScale = 2.0f;
inline constexpr int kPictureWidth = 780;
inline constexpr int kPictureHeight = 1688;

// The runner's renderer on a headless OpenGL ES 3 context, made on first
// use and shared by `snapshot` and the platform's picture services. When
// EGL is missing it fails once, with a log line, and stays failed.
class HeadlessRendering {
public:
    // The renderer with its context current, or null.
    Renderer* renderer(const ContentLocator& content);
    const std::optional<std::string>& failure() const { return failure_; }

private:
    std::unique_ptr<HeadlessGLContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::optional<std::string> failure_;
};

// The runner's `snapshot FILE`: the screen as a person sees it, chrome
// included; every call fails with the same clear message when EGL is missing.
SnapshotWriter makeHeadlessSnapshotWriter(std::shared_ptr<HeadlessRendering> rendering);

// How a picture of the AR view turns for the way the device is held: on its
// left side (top to the left) the picture turns clockwise to stand upright.
PictureTurn pictureTurnFor(script::Orientation orientation);

// The AR view snapshot and the session's camera image through `rendering`,
// on a new platform of the runner (FrontEnd::installPictures).
PictureInstaller makeHeadlessPictureInstaller(std::shared_ptr<HeadlessRendering> rendering);

// Writes `picture` as a PNG, making the folder; a message on failure.
std::optional<std::string> savePicture(const Image& picture, const std::filesystem::path& file);

// A new file name in the pictures folder's Screenshots: "Vantiro YYYY-MM-DD
// at HH.MM.SS.png" (the wall clock), with " 2", " 3", ... when taken.
std::filesystem::path nextScreenshotFile(const std::filesystem::path& picturesFolder);

}  // namespace vantiro
