// Image classification (plant identification): an image in, labels with
// confidences out, best first. The model is named when the classifier is
// made ("PlantID"); a classifier whose model failed to load is not made.
#pragma once

#include "platform/foundation/Image.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace vantiro {

struct Classification {
    std::string identifier;  // the label text
    float confidence = 0.0f; // 0..1
    bool operator==(const Classification&) const = default;
};

struct ClassificationError {
    std::string message;
};

// Observations sorted by confidence, best first (possibly none), or an error.
using ClassificationResult = std::variant<std::vector<Classification>, ClassificationError>;

class ImageClassifier {
public:
    virtual ~ImageClassifier() = default;
    virtual std::string modelName() const = 0;
    // Blocking; runs on the classification queue, never the main thread.
    virtual ClassificationResult classify(const Image& image) = 0;
};

// Classifies `image` on `queue` (the classification queue) and hands the
// result to `done` on the main queue of `mainLoop`. The classifier must
// outlive the work; under a manual queue both run in the next frame.
void classifyOnQueue(ImageClassifier& classifier, SerialQueue& queue, RunLoop& mainLoop, Image image,
                     std::function<void(ClassificationResult)> done);

// Sorts best first; equal confidences keep their order.
void sortByConfidence(std::vector<Classification>& observations);

}  // namespace vantiro
