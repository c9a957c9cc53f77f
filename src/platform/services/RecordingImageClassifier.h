// Test double of the image classifier, and the runner's recorder of the
// real one: answers with the observations set (sorted best first, as a
// real classifier answers, with their confidences) or with the model it was
// given, counts its passes and
// records the size of every image it was given. Thread-safe, since
// classification runs on the classification queue, off the main thread.
#pragma once

#include "platform/services/ImageClassifier.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vantiro {

class RecordingImageClassifier final : public ImageClassifier {
public:
    explicit RecordingImageClassifier(std::string modelName = "PlantID") : modelName_(std::move(modelName)) {}

    std::string modelName() const override { return modelName_; }
    ClassificationResult classify(const Image& image) override {
        // Shared, so a model replaced meanwhile lives until this pass is done.
        std::shared_ptr<ImageClassifier> model;
        ClassificationResult result;
        {
            std::lock_guard lock(mutex_);
            imageSizes_.emplace_back(image.width, image.height);
            model = model_;
            if (!model) result = result_;
        }
        // The model works outside the lock, so the dump never waits for it.
        if (model) result = model->classify(image);
        std::lock_guard lock(mutex_);
        last_ = result;
        return result;
    }

    // From now on `model` answers (the runner's and the window's real
    // classifier), still counted and recorded here.
    void answerWith(std::unique_ptr<ImageClassifier> model) {
        std::lock_guard lock(mutex_);
        model_ = std::move(model);
    }

    // Observations or an error set here answer from now on, in place of a
    // model given before.
    void setObservations(std::vector<Classification> observations) {
        sortByConfidence(observations);
        std::lock_guard lock(mutex_);
        result_ = std::move(observations);
        model_.reset();
    }
    void setError(std::string message) {
        std::lock_guard lock(mutex_);
        result_ = ClassificationError{std::move(message)};
        model_.reset();
    }
    std::vector<std::pair<int, int>> imageSizes() const {
        std::lock_guard lock(mutex_);
        return imageSizes_;
    }
    // How many images were classified.
    std::size_t passes() const {
        std::lock_guard lock(mutex_);
        return imageSizes_.size();
    }
    // The answer of the last pass; none before the first.
    std::optional<ClassificationResult> lastResult() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    std::string modelName_;
    mutable std::mutex mutex_;
    ClassificationResult result_ = std::vector<Classification>{};
    std::vector<std::pair<int, int>> imageSizes_;
    std::optional<ClassificationResult> last_;
    std::shared_ptr<ImageClassifier> model_;
};

}  // namespace vantiro
