/*
 * Opens a video file, picks its best video stream and decodes it to the end, counting frames and
 * converting the wanted one to RGBA. Codec, size and duration come from the container's stream
 * parameters, while the frame count comes from actual decoding, so a test can compare the two.
 */
#include "Mp4Probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace vantiro::testing {
namespace {

// Owns the FFmpeg objects so that every early return releases them. The free functions accept
// pointers that are still null, so a half-filled reader is fine.
struct Reader {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Reader() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

Image toRgba(const AVFrame& frame) {
    Image image(frame.width, frame.height);
    // Source and target have the same size, so only the pixel format changes.
    SwsContext* scaler = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                        frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    std::uint8_t* target[1] = {image.pixels.data()};
    // Rows are tightly packed at four bytes a pixel: 1440 bytes for a width of 360.
    const int stride[1] = {frame.width * 4};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, target, stride);
    sws_freeContext(scaler);
    return image;
}

}  // namespace

// `error` must point to a string; it is written only when the result is empty. If `keep` is beyond
// the last frame, the facts come back without a picture.
std::optional<Mp4Facts> probeMp4(const std::filesystem::path& file, int keep, std::string* error) {
    Reader reader;
    if (avformat_open_input(&reader.format, file.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(reader.format, nullptr) < 0) {
        *error = "libavformat cannot read " + file.string();
        return std::nullopt;
    }
    const AVCodec* decoder = nullptr;
    const int streamIndex = av_find_best_stream(reader.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (streamIndex < 0 || !decoder) {
        *error = "no decodable video stream in " + file.string();
        return std::nullopt;
    }
    const AVStream* stream = reader.format->streams[streamIndex];
    Mp4Facts facts;
    facts.codec = avcodec_get_name(stream->codecpar->codec_id);
    facts.width = stream->codecpar->width;
    facts.height = stream->codecpar->height;
    // The duration counts in units of the time base: 23040 units of 1/15360 s are 1.5 s. An
    // unknown duration is negative in FFmpeg and becomes 0.
    facts.seconds = stream->duration > 0 ? static_cast<double>(stream->duration) * av_q2d(stream->time_base) : 0.0;

    reader.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(reader.codec, stream->codecpar);
    if (avcodec_open2(reader.codec, decoder, nullptr) < 0) {
        *error = "cannot open the decoder";
        return std::nullopt;
    }
    reader.frame = av_frame_alloc();
    reader.packet = av_packet_alloc();
    // One packet may yield no frame or several, so this takes frames until the decoder has none
    // ready.
    const auto receive = [&] {
        while (avcodec_receive_frame(reader.codec, reader.frame) == 0) {
            // Only the kept one is converted; -1 keeps replacing it until the last.
            if (keep < 0 || facts.frames == keep) facts.frame = toRgba(*reader.frame);
            ++facts.frames;
        }
    };
    while (av_read_frame(reader.format, reader.packet) >= 0) {
        if (reader.packet->stream_index == streamIndex) avcodec_send_packet(reader.codec, reader.packet);
        av_packet_unref(reader.packet);
        receive();
    }
    // A null packet tells the decoder that the input has ended. It may still hold frames back for
    // reordering; without this flush they would be missing from the count, and -1 would keep too
    // early a frame.
    avcodec_send_packet(reader.codec, nullptr);
    receive();
    return facts;
}

}  // namespace vantiro::testing
