// What a test needs to know of an MP4 file, read back through libavformat
// and libavcodec: the video stream's codec, size, duration and frame count,
// and one decoded frame as RGBA.
#pragma once

#include "platform/foundation/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vantiro::testing {

struct Mp4Facts {
    std::string codec;  // "h264", ...
    int width = 0, height = 0;
    double seconds = 0.0;  // the video stream's duration
    int frames = 0;        // decoded frames
    Image frame;           // the decoded frame asked for, empty when there is none
};

// Facts of `file`, decoding every frame and keeping frame `keep` (0: the
// first; -1: the last); a message when the file cannot be read.
std::optional<Mp4Facts> probeMp4(const std::filesystem::path& file, int keep, std::string* error);

}  // namespace vantiro::testing
