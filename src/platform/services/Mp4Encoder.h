// One MP4 file of H.264 video, written frame by frame through FFmpeg's
// libraries: RGBA pixels are converted to YUV 4:2:0 (and scaled, when a
// frame comes at another size than the video's) by libswscale, encoded by
// libx264 (or, where libavcodec was built without it, the first other H.264
// encoder, else MPEG-4 Part 2, with a log line) and muxed by libavformat.
// Not thread-safe: one thread opens, encodes and finishes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vantiro {

class Mp4Encoder {
public:
    struct Settings {
        int width = 780;  // even: 4:2:0 halves both sides
        int height = 1688;
        int framesPerSecond = 30;
    };

    // Opens `file` for writing (the container is MP4 whatever its name) and
    // the encoder; a message when either fails, and nothing is left behind.
    static std::optional<std::string> open(const std::filesystem::path& file, const Settings& settings,
                                           std::unique_ptr<Mp4Encoder>& out);
    ~Mp4Encoder();
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    // One frame shown from `frameIndex` / framesPerSecond on (indices must
    // grow). `rowsBottomUp`: the first row in memory is the picture's
    // bottom one, as OpenGL reads them.
    std::optional<std::string> encode(const std::uint8_t* rgba, int width, int height, bool rowsBottomUp,
                                      std::int64_t frameIndex);
    // Drains the encoder, writes the index and closes the file.
    std::optional<std::string> finish();

    // The encoder libavcodec gave ("libx264", ...).
    const std::string& encoderName() const { return encoderName_; }

private:
    struct Handles;
    explicit Mp4Encoder(std::unique_ptr<Handles> handles, std::string encoderName);
    std::optional<std::string> drain(bool flushing);

    std::unique_ptr<Handles> handles_;
    std::string encoderName_;
    bool finished_ = false;
};

}  // namespace vantiro
