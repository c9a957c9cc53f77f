// Map: FFmpeg's handles and their release; the encoder choice; open (muxer,
// encoder, file, header, frame buffers); encode (convert, send, drain);
// finish (flush, trailer, close).
#include "platform/services/Mp4Encoder.h"

#include "platform/foundation/PlatformLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <system_error>
#include <vector>

namespace vantiro {

// Owns the FFmpeg objects, so an early return from open() releases whatever had been made by then.
// The stream belongs to the format context and is not freed on its own.
struct Mp4Encoder::Handles {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    // The free calls accept null, so a half-filled set is fine. Freeing the format context does
    // not close its file, hence the separate close; after finish() pb is already null and that
    // step is skipped.
    ~Handles() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

namespace {

std::string avText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// libx264 first; otherwise another software encoder Debian's libavcodec may
// carry (OpenH264), and MPEG-4 Part 2, which libavcodec always has.
const AVCodec* chooseEncoder() {
    for (const char* name : {"libx264", "libopenh264", "mpeg4"}) {
        if (const AVCodec* codec = avcodec_find_encoder_by_name(name)) {
            if (std::string(name) != "libx264") {
                platformLog("Mp4Encoder::open()",
                            std::string("libavcodec has no libx264; screen recordings use ") + name + " instead");
            }
            return codec;
        }
    }
    return nullptr;
}

}  // namespace

Mp4Encoder::Mp4Encoder(std::unique_ptr<Handles> handles, std::string encoderName)
    : handles_(std::move(handles)), encoderName_(std::move(encoderName)) {}

// Defined here because unique_ptr needs the full Handles type to delete it. Destruction writes no
// trailer, so finish() has to come first for a complete file.
Mp4Encoder::~Mp4Encoder() = default;

std::optional<std::string> Mp4Encoder::open(const std::filesystem::path& file, const Settings& settings,
                                            std::unique_ptr<Mp4Encoder>& out) {
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 ||
        settings.framesPerSecond <= 0) {
        return std::string("the video needs an even, positive size and frame rate");
    }
    // libx264's statistics would fill the terminal at every stop; errors still come through.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* encoder = chooseEncoder();
    if (!encoder) return std::string("libavcodec offers no video encoder for MP4");

    auto handles = std::make_unique<Handles>();
    int result = avformat_alloc_output_context2(&handles->format, nullptr, "mp4", file.c_str());
    if (result < 0 || !handles->format) return "no MP4 muxer: " + avText(result);

    handles->codec = avcodec_alloc_context3(encoder);
    if (!handles->codec) return std::string("out of memory for the encoder");
    AVCodecContext& codec = *handles->codec;
    codec.width = settings.width;
    codec.height = settings.height;
    // One tick is one frame, so a frame index serves directly as its timestamp: at 30 frames a
    // second, index 45 is shown at 1.5 s.
    codec.time_base = AVRational{1, settings.framesPerSecond};
    codec.framerate = AVRational{settings.framesPerSecond, 1};
    codec.pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between key frames, 60 frames at a rate of 30, which bounds how far a
    // player must decode after a seek.
    codec.gop_size = settings.framesPerSecond * 2;
    // libswscale writes BT.601 limited range; say so, so players do not guess.
    codec.colorspace = AVCOL_SPC_SMPTE170M;
    codec.color_primaries = AVCOL_PRI_SMPTE170M;
    codec.color_trc = AVCOL_TRC_SMPTE170M;
    codec.color_range = AVCOL_RANGE_MPEG;
    // MP4 keeps the codec's setup data in the file header instead of in the packets. The flag only
    // works if set before the encoder is opened.
    if (handles->format->oformat->flags & AVFMT_GLOBALHEADER) codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (std::string(encoder->name) == "libx264") {
        // Fast enough to keep up with 30 frames a second beside the app; no
        // look-ahead, so frames leave the encoder as they come.
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "crf", "23", 0);
    } else {
        // The options above are libx264's, so the other encoders get a plain bit rate: 4 Mbit/s,
        // about 30 MB a minute.
        codec.bit_rate = 4'000'000;
    }
    result = avcodec_open2(&codec, encoder, &options);
    // Opening leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0) return std::string("cannot open the ") + encoder->name + " encoder: " + avText(result);

    handles->stream = avformat_new_stream(handles->format, nullptr);
    if (!handles->stream) return std::string("out of memory for the video stream");
    handles->stream->time_base = codec.time_base;
    // Must follow avcodec_open2, which produces the setup data that is copied here for the header.
    result = avcodec_parameters_from_context(handles->stream->codecpar, &codec);
    if (result < 0) return "cannot describe the video stream: " + avText(result);

    result = avio_open(&handles->format->pb, file.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) return "cannot write " + file.string() + ": " + avText(result);
    // The file was begun: a start that fails after this leaves nothing behind.
    const auto abandon = [&](const std::string& why) {
        // `result` is captured by reference, so the message describes the step that failed last.
        // The file is closed before it is removed, and the null pb keeps the Handles destructor
        // from closing it again.
        avio_closep(&handles->format->pb);
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return why + avText(result);
    };
    // Writing the header may replace the stream's time base, which is why drain() converts
    // timestamps.
    result = avformat_write_header(handles->format, nullptr);
    if (result < 0) return abandon("cannot start the MP4 file: ");

    handles->frame = av_frame_alloc();
    handles->packet = av_packet_alloc();
    // Preset so that a failed allocation of the frame or the packet ends in the same exit as a
    // failed buffer.
    result = AVERROR(ENOMEM);
    if (handles->frame && handles->packet) {
        handles->frame->format = AV_PIX_FMT_YUV420P;
        handles->frame->width = settings.width;
        handles->frame->height = settings.height;
        result = av_frame_get_buffer(handles->frame, 0);
    }
    if (result < 0) return abandon("no frame buffer: ");

    // The constructor is private, so make_unique cannot reach it. `out` is untouched on the
    // failing paths above.
    out.reset(new Mp4Encoder(std::move(handles), encoder->name));
    return std::nullopt;
}

std::optional<std::string> Mp4Encoder::encode(const std::uint8_t* rgba, int width, int height, bool rowsBottomUp,
                                              std::int64_t frameIndex) {
    if (finished_) return std::string("the file is already finished");
    if (!rgba || width <= 0 || height <= 0) return std::string("an empty frame");
    Handles& h = *handles_;
    // The cached scaler is reused while the incoming size stays the same and rebuilt when it
    // changes; the output keeps the size given to open().
    h.scaler = sws_getCachedContext(h.scaler, width, height, AV_PIX_FMT_RGBA, h.codec->width, h.codec->height,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!h.scaler) return std::string("libswscale cannot convert this frame");
    // The encoder may still hold a reference to the previous picture; in that case the frame gets
    // a new buffer instead of overwriting it.
    int result = av_frame_make_writable(h.frame);
    if (result < 0) return "the frame buffer is busy: " + avText(result);

    // Bottom-up rows are read from the last one with a negative stride: the flip costs nothing.
    const int rowBytes = width * 4;
    // For a bottom-up frame of 4 by 3 pixels a row is 16 bytes: reading starts at byte 32 and
    // steps by -16, visiting 32, 16 and 0.
    const std::uint8_t* source[1] = {rowsBottomUp ? rgba + static_cast<std::ptrdiff_t>(height - 1) * rowBytes : rgba};
    const int stride[1] = {rowsBottomUp ? -rowBytes : rowBytes};
    sws_scale(h.scaler, source, stride, 0, height, h.frame->data, h.frame->linesize);
    h.frame->pts = frameIndex;

    result = avcodec_send_frame(h.codec, h.frame);
    if (result < 0) return "the encoder refused a frame: " + avText(result);
    // Emptying the encoder after each frame leaves it ready to accept the next one.
    return drain(false);
}

// One frame may yield no packet or several, so this loops until the encoder wants more input
// (EAGAIN) or has been flushed (EOF). Both are normal ends.
std::optional<std::string> Mp4Encoder::drain(bool flushing) {
    Handles& h = *handles_;
    for (;;) {
        int result = avcodec_receive_packet(h.codec, h.packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return std::nullopt;
        if (result < 0) return std::string(flushing ? "flushing" : "encoding") + " failed: " + avText(result);
        // Every frame lasts one frame interval unless the next comes later;
        // the last one needs it said, or the file ends a frame short.
        if (h.packet->duration == 0) h.packet->duration = 1;
        // From frame ticks to the stream's ticks: at 30 frames a second and a stream base of
        // 1/15360 s, index 3 becomes 1536.
        av_packet_rescale_ts(h.packet, h.codec->time_base, h.stream->time_base);
        h.packet->stream_index = h.stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the next round
        // can reuse it.
        result = av_interleaved_write_frame(h.format, h.packet);
        if (result < 0) return "cannot write to the file: " + avText(result);
    }
}

std::optional<std::string> Mp4Encoder::finish() {
    if (finished_) return std::nullopt;
    // Set before the work, so a finish that fails is not tried again: later calls return no error,
    // and encode() refuses further frames.
    finished_ = true;
    Handles& h = *handles_;
    std::optional<std::string> error;
    // A null frame tells the encoder that no more input comes, so that it releases the packets it
    // still holds.
    const int sent = avcodec_send_frame(h.codec, nullptr);
    if (sent < 0 && sent != AVERROR_EOF) error = "the encoder cannot finish: " + avText(sent);
    if (!error) error = drain(true);
    if (!error) {
        const int result = av_write_trailer(h.format);
        if (result < 0) error = "cannot write the end of the file: " + avText(result);
    }
    // Closed even after an error, since buffered bytes may still be written here. The first error
    // is the one reported.
    const int closed = avio_closep(&h.format->pb);
    if (!error && closed < 0) error = "cannot close the file: " + avText(closed);
    return error;
}

}  // namespace vantiro
