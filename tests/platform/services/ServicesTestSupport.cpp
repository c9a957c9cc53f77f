/*
 * Creates the temporary folders and the short MP3 and WAV files that the service tests work on.
 * Both writers take their samples from the same sine generator and create the target's parent
 * folders first, so a test can name a nested path directly. Each TempFolder owns one directory
 * from its constructor to its destructor; files written beneath it go with it. Failures to set up,
 * encode or open a file are thrown as std::runtime_error.
 */
#include "ServicesTestSupport.h"

#include <lame.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace vantiro::testing {
namespace {

constexpr int kMp3Rate = 44100;

// A 440 Hz sine with a peak of 8000, about a quarter of the 16-bit range, so the cast cannot
// overflow.
std::vector<std::int16_t> tone(std::size_t frames, int sampleRate) {
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
    }
    return samples;
}

}  // namespace

TempFolder::TempFolder() {
    // Together with the process id this gives every folder of every running process its own name;
    // being atomic, it also holds across threads.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vantiro-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by a run that was cut short may still be here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw for file system errors, which would end the
    // program if they left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeMp3Tone(const std::filesystem::path& file, double seconds, int channels) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * kMp3Rate));
    const auto left = tone(frames, kMp3Rate);
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, kMp3Rate);
    lame_set_out_samplerate(lame, kMp3Rate);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("lame_init_params failed");
    }
    // Room for the encoded samples and the flush that follows. LAME's worst case is 1.25 bytes per
    // sample plus 7200, and this stays above it.
    std::vector<unsigned char> mp3(frames * 2 + 7200 + 16384);
    // The same samples serve as left and right, so a stereo file has two equal channels.
    int size = lame_encode_buffer(lame, left.data(), left.data(), static_cast<int>(frames), mp3.data(),
                                  static_cast<int>(mp3.size()));
    if (size < 0) throw std::runtime_error("lame_encode_buffer failed");
    const int flushed = lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    if (flushed < 0) throw std::runtime_error("lame_encode_flush failed");
    mp3.resize(static_cast<std::size_t>(size + flushed));
    // The first frame was reserved for the tag that tells decoders how much
    // padding to trim; it is only known now.
    std::vector<unsigned char> tag(8192);
    // Has to come after the flush, when the totals are known, and before lame_close frees the
    // encoder.
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    lame_close(lame);
    // Overwrites the reserved frame in place, so the file keeps its length; the size check keeps
    // the copy inside both buffers.
    if (tagSize > 0 && tagSize <= mp3.size()) std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), mp3.begin());

    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeWavTone(const std::filesystem::path& file, double seconds, int sampleRate) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const auto samples = tone(static_cast<std::size_t>(std::lround(seconds * sampleRate)), sampleRate);
    sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the WAV header with the final length, so the file is not ready to read
    // before this.
    sf_close(out);
}

}  // namespace vantiro::testing
