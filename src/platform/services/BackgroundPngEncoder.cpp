#include "platform/services/BackgroundPngEncoder.h"

#include <memory>

namespace vantiro {

void encodePngInBackground(Image picture, SerialQueue& queue, RunLoop& mainLoop, std::function<void(EncodedPng)> done) {
    // Shared so the std::function copies of the work stay cheap and the picture is moved once.
    auto work = std::make_shared<std::pair<Image, std::function<void(EncodedPng)>>>(std::move(picture), std::move(done));
    queue.async([work, &mainLoop] {
        auto result = std::make_shared<EncodedPng>();
        result->bytes = encodePng(work->first, &result->error);
        mainLoop.dispatchAsync([work, result] { work->second(std::move(*result)); });
    });
}

}  // namespace vantiro
