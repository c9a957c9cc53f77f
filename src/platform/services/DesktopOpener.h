// Opens a file or a folder with the desktop's default application
// (xdg-open), started directly with the path as its one argument: no shell
// ever sees the path, whatever characters it holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantiro {

// A message when xdg-open could not be started. The child is reaped in the
// background; what the opened application does is not waited for.
std::optional<std::string> openWithDesktop(const std::filesystem::path& path);

}  // namespace vantiro
