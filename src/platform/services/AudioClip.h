// A sound decoded into memory: interleaved signed 16-bit samples.
// Every output of the audio engine plays from these, and the duration the
// music player schedules its next song by comes from here too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

struct AudioClip {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // frames * channels values

    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }

    // The clip folded to one channel (OpenAL places only mono sounds in space).
    AudioClip toMono() const;
};

// Decodes an audio file: ".mp3" through libmpg123, everything else (wav, ogg,
// flac, aiff) through libsndfile. Failures return nullopt and say why in `error`.
std::optional<AudioClip> decodeAudioFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace vantiro
