// PNG encoding of a picture off the main thread: a 780 x 1688 snapshot takes
// tens of milliseconds to compress, longer than a frame. The picture is
// encoded on a serial background queue and the bytes (or the failure) are
// handed back on the main queue.
#pragma once

#include "platform/foundation/Image.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

struct EncodedPng {
    std::optional<std::vector<std::uint8_t>> bytes;  // none when encoding failed
    std::string error;                               // why, when it failed
};

// `done` runs on the main queue of `mainLoop` once `queue` has encoded the
// picture. The run loop must outlive the queued work.
void encodePngInBackground(Image picture, SerialQueue& queue, RunLoop& mainLoop, std::function<void(EncodedPng)> done);

}  // namespace vantiro
