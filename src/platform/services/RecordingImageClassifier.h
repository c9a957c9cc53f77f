// Test double of the image classifier: answers with what the test set
// (sorted best first, as a real classifier answers) and records the size of
// every image it was given. Thread-safe, since classification runs off the
// main thread.
#pragma once

#include "platform/services/ImageClassifier.h"

#include <mutex>
#include <utility>

namespace vantiro {

class RecordingImageClassifier final : public ImageClassifier {
public:
    explicit RecordingImageClassifier(std::string modelName = "PlantID") : modelName_(std::move(modelName)) {}

    std::string modelName() const override { return modelName_; }
    ClassificationResult classify(const Image& image) override {
        std::lock_guard lock(mutex_);
        imageSizes_.emplace_back(image.width, image.height);
        return result_;
    }

    void setObservations(std::vector<Classification> observations) {
        sortByConfidence(observations);
        std::lock_guard lock(mutex_);
        result_ = std::move(observations);
    }
    void setError(std::string message) {
        std::lock_guard lock(mutex_);
        result_ = ClassificationError{std::move(message)};
    }
    std::vector<std::pair<int, int>> imageSizes() const {
        std::lock_guard lock(mutex_);
        return imageSizes_;
    }

private:
    std::string modelName_;
    mutable std::mutex mutex_;
    ClassificationResult result_ = std::vector<Classification>{};
    std::vector<std::pair<int, int>> imageSizes_;
};

}  // namespace vantiro
