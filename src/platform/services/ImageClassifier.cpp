/*
 * Runs a blocking classification on a serial queue and passes its result to the main loop, and
 * ranks labels by confidence.
 */
#include "platform/services/ImageClassifier.h"

#include <algorithm>

namespace vantiro {

void classifyOnQueue(ImageClassifier& classifier, SerialQueue& queue, RunLoop& mainLoop, Image image,
                     std::function<void(ClassificationResult)> done) {
    // The loop is captured by reference like the classifier, so it too must outlive the queued
    // task.
    queue.async([&classifier, &mainLoop, image = std::move(image), done = std::move(done)]() mutable {
        auto result = classifier.classify(image);
        mainLoop.dispatchAsync([done = std::move(done), result = std::move(result)]() mutable {
            if (done) done(std::move(result));
        });
    });
}

void sortByConfidence(std::vector<Classification>& observations) {
    std::stable_sort(observations.begin(), observations.end(),
                     [](const Classification& a, const Classification& b) { return a.confidence > b.confidence; });
}

}  // namespace vantiro
