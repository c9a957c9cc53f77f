// Whole-file replacement that never leaves a half-written file behind: the
// bytes go to a temporary file in the destination's folder, are flushed to
// disk, and the temporary file is renamed over the destination. A reader sees
// either the old file or the new one. Used for settings and images.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantiro {

// Creates missing parent folders. On failure nothing changes at `path`, no
// temporary file is left, the function returns false and `error` says why.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace vantiro
