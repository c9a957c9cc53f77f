// Where the screen's read-back hands its pixels while the screen is being
// recorded. The renderer asks before reading a frame back (reading costs
// the GPU a copy), and hands the pixels over a frame or two later, when the
// copy has landed, with the time of the frame they show.
#pragma once

#include <cstdint>

namespace vantiro {

class ScreenFrameSink {
public:
    virtual ~ScreenFrameSink() = default;
    // Whether the frame shown at `time` (the system's seconds) is to be
    // recorded; a yes counts it as taken, so ask once per displayed frame.
    virtual bool takesFrameAt(double time) = 0;
    // False once no more frames will be taken (the recording is stopping):
    // reads still under way are then handed over at once.
    virtual bool isTakingFrames() const = 0;
    // The RGBA pixels of a taken frame, rows packed; copied before return.
    // `rowsBottomUp`: the first row in memory is the bottom one (OpenGL's order).
    virtual void pushFrame(const std::uint8_t* rgba, int width, int height, bool rowsBottomUp, double time) = 0;
};

}  // namespace vantiro
