/*
 * Encodes the whole buffer to MP3 in memory, then opens the target file, writes the data and
 * finally overwrites its start with the info tag. The encoder handle has to outlive the flush,
 * because the tag is fetched from it afterwards. Errors caught on the way go through one helper,
 * which fills the optional message and returns false.
 */
#include "Mp3Writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <lame/lame.h>

namespace vantiro::content {

bool writeMp3(const Audio& audio, const std::filesystem::path& path, int kbps, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (audio.channels != 1 && audio.channels != 2) return fail("only mono or stereo can be encoded");
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) return fail("lame_init failed");
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), audio.channels);
    lame_set_mode(lame.get(), audio.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), kbps);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 5);  // good and fast: generation runs in CI
    lame_set_bWriteVbrTag(lame.get(), 1);  // the info tag lets decoders trim the padding
    if (lame_init_params(lame.get()) < 0) return fail("lame_init_params failed");

    const int frames = static_cast<int>(audio.frames());
    // 1.25 * frames + 7200 is LAME's worst case for one encode call; the extra 16384 bytes leave
    // room for the flush, which appends behind it.
    std::vector<unsigned char> out(static_cast<std::size_t>(1.25 * frames + 7200 + 16384));
    int written = 0;
    if (audio.channels == 1) {
        written = lame_encode_buffer_ieee_float(lame.get(), audio.samples.data(), audio.samples.data(), frames, out.data(),
                                                static_cast<int>(out.size()));
    } else {
        written = lame_encode_buffer_interleaved_ieee_float(lame.get(), audio.samples.data(), frames, out.data(),
                                                            static_cast<int>(out.size()));
    }
    // Negative results are error codes and must be caught before the value serves as an offset
    // into the buffer.
    if (written < 0) return fail("lame could not encode (" + std::to_string(written) + ")");
    const int flushed = lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) return fail("lame could not flush");
    out.resize(static_cast<std::size_t>(written + flushed));

    std::error_code ec;
    // The error code is not checked here: if the folder is still missing, opening the file fails
    // and reports the path.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return fail("cannot open " + path.string());
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) return fail("cannot write " + path.string());
    // The info tag goes into the first frame, written after the data.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    // LAME returns 0 when there is no tag and the required size when the buffer is too small, so
    // both cases skip the overwrite.
    if (tagSize > 0 && tagSize <= tag.size()) {
        std::fseek(file.get(), 0, SEEK_SET);
        std::fwrite(tag.data(), 1, tagSize, file.get());
    }
    return true;
}

}  // namespace vantiro::content
