/*
 * Reads wait in a ring of slots: oldest_ is the head, count_ how many follow it in order of
 * drawing. frameDrawn empties the head while its fences have passed, then starts the new read at
 * the tail. deliverOldest is the one way out of the ring for flush and frameDrawn alike, so the
 * sink gets frames in the order they were drawn. release() drops whatever is left without a sink.
 */
#include "render/ScreenReadback.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro {
namespace {

// A read that has not landed after a second never will: the GPU is gone.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

}  // namespace

void ScreenReadback::frameDrawn(GLuint framebuffer, int width, int height, double time, ScreenFrameSink& sink) {
    if (!sink.isTakingFrames()) {
        flush(sink);
        return;
    }
    while (count_ > 0 && deliverOldest(sink, false)) {
    }
    if (width <= 0 || height <= 0 || !sink.takesFrameAt(time)) return;
    // When full, the tail is the head itself: with oldest_ 1 and count_ 3, (1 + 3) % 3 is 1. Its
    // slot must be emptied before it is written again.
    if (count_ == kBuffers) deliverOldest(sink, true);

    Slot& slot = slots_[(oldest_ + count_) % kBuffers];
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!slot.buffer) slot.buffer = makeGlBuffer();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer.get());
    if (slot.capacity != bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        slot.capacity = bytes;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Into the bound pack buffer: the call returns before the copy is done.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sent to the GPU now, so the fence passes without anyone waiting on it.
    glFlush();
    slot.width = width;
    slot.height = height;
    slot.time = time;
    ++count_;
}

void ScreenReadback::flush(ScreenFrameSink& sink) {
    while (count_ > 0) deliverOldest(sink, true);
}

bool ScreenReadback::deliverOldest(ScreenFrameSink& sink, bool wait) {
    Slot& slot = slots_[oldest_];
    const GLenum status = glClientWaitSync(slot.fence, wait ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, wait ? kWaitNanoseconds : 0);
    // Only a poll leaves the slot queued. A timed-out wait goes on to drop the frame, so count_
    // falls and flush's loop ends.
    if (status == GL_TIMEOUT_EXPIRED && !wait) return false;
    glDeleteSync(slot.fence);
    slot.fence = nullptr;
    oldest_ = (oldest_ + 1) % kBuffers;
    --count_;
    if (status != GL_ALREADY_SIGNALED && status != GL_CONDITION_SATISFIED) {
        platformLog("ScreenReadback", "a read of the screen never finished; its frame is lost");
        return true;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer.get());
    const auto bytes = static_cast<GLsizeiptr>(slot.width) * slot.height * 4;
    if (const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT)) {
        // The pixels are mapped memory, gone after glUnmapBuffer, so the sink must be done with
        // the pointer when pushFrame returns.
        sink.pushFrame(static_cast<const std::uint8_t*>(pixels), slot.width, slot.height, true, slot.time);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        platformLog("ScreenReadback", "a read of the screen could not be mapped; its frame is lost");
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return true;
}

void ScreenReadback::release() {
    for (Slot& slot : slots_) {
        if (slot.fence) glDeleteSync(slot.fence);
        slot.fence = nullptr;
        slot.buffer.reset();
        slot.capacity = 0;
    }
    oldest_ = count_ = 0;
}

}  // namespace vantiro
