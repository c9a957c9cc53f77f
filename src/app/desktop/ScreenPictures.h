// Pictures of the screen through the renderer: the runner's `snapshot`
// rendered in a headless OpenGL ES context (made on the first snapshot), and
// where the window's screenshots go.
#pragma once

#include "app/HostedApp.h"
#include "app/ScriptRunner.h"

#include "render/Renderer.h"

#include <filesystem>

namespace vantiro {

// Snapshots and screenshots are drawn at twice the screen's points:
// 780 x 1688 pixels, a phone's own pixel density.
inline constexpr float kPictureScale = 2.0f;
inline constexpr int kPictureWidth = 780;
inline constexpr int kPictureHeight = 1688;

// The runner's `snapshot FILE`: the screen as a person sees it, chrome
// included. The context and renderer are made on the first call; when EGL
// is missing every call fails with the same clear message.
SnapshotWriter makeHeadlessSnapshotWriter();

// Writes `picture` as a PNG, making the folder; a message on failure.
std::optional<std::string> savePicture(const Image& picture, const std::filesystem::path& file);

// A new file name in the pictures folder's Screenshots: "Vantiro YYYY-MM-DD
// at HH.MM.SS.png" (the wall clock), with " 2", " 3", ... when taken.
std::filesystem::path nextScreenshotFile(const std::filesystem::path& picturesFolder);

}  // namespace vantiro
