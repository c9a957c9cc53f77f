// Encodes an Audio buffer as MP3 with libmp3lame (constant bit rate).
#pragma once

#include <filesystem>
#include <string>

#include "Synth.h"

namespace vantiro::content {

bool writeMp3(const Audio& audio, const std::filesystem::path& path, int kbps, std::string* error = nullptr);

}  // namespace vantiro::content
