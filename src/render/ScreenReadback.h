// The composed screen read back for the screen recorder without stalling
// the main thread: each taken frame is copied by the GPU into one of three
// pixel buffers (GL_PIXEL_PACK_BUFFER) with a fence behind it, and mapped
// and handed to the recorder a frame or two later, once its fence has
// passed. Only when all three are still busy does a frame wait for the
// oldest. Needs the GL context current in every call, the destructor too.
#pragma once

#include "render/GlProgram.h"

#include "platform/services/ScreenFrameSink.h"

#include <array>
#include <cstddef>

namespace vantiro {

class ScreenReadback {
public:
    static constexpr std::size_t kBuffers = 3;

    ScreenReadback() = default;
    ~ScreenReadback() { release(); }
    ScreenReadback(const ScreenReadback&) = delete;
    ScreenReadback& operator=(const ScreenReadback&) = delete;

    // After a frame was drawn into `framebuffer` (colour attachment 0,
    // `width` x `height`, shown at `time`): hands over the reads that have
    // landed, then starts reading this frame if the sink takes it. When the
    // sink takes no more frames, every read under way is handed over now.
    void frameDrawn(GLuint framebuffer, int width, int height, double time, ScreenFrameSink& sink);
    // Waits for every read under way and hands it over.
    void flush(ScreenFrameSink& sink);
    std::size_t readsUnderWay() const { return count_; }
    // Deletes the buffers and fences; reads under way are lost.
    void release();

private:
    struct Slot {
        GlBuffer buffer;
        std::size_t capacity = 0;
        GLsync fence = nullptr;
        int width = 0, height = 0;
        double time = 0.0;
    };
    // Hands the oldest read over: false when it has not landed and `wait` is false.
    bool deliverOldest(ScreenFrameSink& sink, bool wait);

    std::array<Slot, kBuffers> slots_;
    std::size_t oldest_ = 0;
    std::size_t count_ = 0;
};

}  // namespace vantiro
