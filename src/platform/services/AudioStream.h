// A sound read from its file a piece at a time, for music: starting one
// costs a header read, not a whole decode, and memory stays at a few
// buffers whatever the length. mp3 through libmpg123, everything else
// through libsndfile; 16-bit interleaved samples in the file's own channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vantiro {

class AudioStream {
public:
    virtual ~AudioStream() = default;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // The length the file's header gives (an estimate from the bit rate for
    // an mp3 without one); nullopt when the file cannot tell.
    std::optional<double> durationSeconds() const { return duration_; }

    // Up to `frames` frames into `out` (frames * channels values); fewer
    // only at the end of the file, 0 once there or on a decoding error.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the first frame, for looping; false when the file refuses.
    virtual bool rewind() = 0;

protected:
    int channels_ = 0;
    int sampleRate_ = 0;
    std::optional<double> duration_;
};

// Opens `path` and reads its header and first frame, so a file that is not
// audio fails here; nullptr with the reason in `error`.
std::unique_ptr<AudioStream> openAudioStream(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace vantiro
