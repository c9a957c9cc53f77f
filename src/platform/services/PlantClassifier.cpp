/*
 * Turns a picture into a ranked list of labels by letting a random forest vote on the picture's
 * features. Loading reads the label list, then the model, and yields a classifier only if both are
 * usable, so classifying can rely on a trained forest. The two files are tied by position: a class
 * number in the model is an index into the label list, so the order of the labels must match the
 * training.
 */
#include "platform/services/PlantClassifier.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/services/PlantFeatures.h"

#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>

#include <fstream>

namespace vantiro {

struct PlantClassifier::Model {
    cv::Ptr<cv::ml::RTrees> trees;
};

PlantClassifier::PlantClassifier(std::unique_ptr<Model> model, std::vector<std::string> labels)
    : model_(std::move(model)), labels_(std::move(labels)) {}

// Defaulted here, where Model is complete; unique_ptr cannot delete an incomplete type.
PlantClassifier::~PlantClassifier() = default;

std::unique_ptr<PlantClassifier> PlantClassifier::load(const std::filesystem::path& model,
                                                       const std::filesystem::path& labels, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<PlantClassifier> {
        if (error) *error = "PlantClassifier::load(): " + why;
        return nullptr;
    };
    std::ifstream labelFile(labels);
    if (!labelFile) return fail("cannot read " + labels.string());
    std::vector<std::string> names;
    for (std::string line; std::getline(labelFile, line);) {
        // Blank lines take no index, so an empty last line does no harm.
        if (!line.empty()) names.push_back(line);
    }
    if (names.size() < 2) return fail(labels.string() + " names fewer than two labels");
    if (!std::filesystem::is_regular_file(model)) return fail("cannot read " + model.string());
    auto loaded = std::make_unique<Model>();
    try {
        loaded->trees = cv::ml::RTrees::load(model.string());
    } catch (const cv::Exception& e) {
        return fail(model.string() + " is no model: " + e.what());
    }
    if (!loaded->trees || !loaded->trees->isTrained()) return fail(model.string() + " holds no trained model");
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<PlantClassifier>(new PlantClassifier(std::move(loaded), std::move(names)));
}

ClassificationResult PlantClassifier::classify(const Image& image) {
    const std::vector<float> features = plantFeatures(image.pixels.data(), image.width, image.height);
    if (features.empty()) return ClassificationError{"PlantClassifier::classify(): an empty picture"};
    // The matrix borrows the memory of features without copying it, so features must outlive
    // sample.
    const cv::Mat sample(1, static_cast<int>(features.size()), CV_32F, const_cast<float*>(features.data()));
    cv::Mat votes;
    try {
        model_->trees->getVotes(sample, votes, 0);
    } catch (const cv::Exception& e) {
        return ClassificationError{std::string("PlantClassifier::classify(): ") + e.what()};
    }
    // Row 0 names the classes (their indices in the label list), row 1 counts the votes.
    std::vector<Classification> observations;
    int total = 0;
    // The total includes votes for classes without a label, which are skipped below, so the shares
    // may add up to less than 1. Votes of 60, 30 and 10 give 0.6, 0.3 and 0.1; if the last has no
    // label, the others stay 0.6 and 0.3.
    for (int c = 0; c < votes.cols; ++c) total += votes.at<int>(1, c);
    for (int c = 0; c < votes.cols && total > 0; ++c) {
        const int index = votes.at<int>(0, c);
        if (index < 0 || index >= static_cast<int>(labels_.size())) continue;
        observations.push_back({labels_[static_cast<std::size_t>(index)],
                                static_cast<float>(votes.at<int>(1, c)) / static_cast<float>(total)});
    }
    sortByConfidence(observations);
    return observations;
}

std::unique_ptr<PlantClassifier> loadPlantClassifier(const ContentLocator& content) {
    const auto model = content.resolve("models/PlantID.yml");
    const auto labels = content.resolve("models/PlantID.labels");
    // This text stands when either path does not resolve; a failed load() replaces it.
    std::string error = "the PlantID model is not among the content";
    if (model && labels) {
        if (auto classifier = PlantClassifier::load(*model, *labels, &error)) return classifier;
    }
    platformLog("loadPlantClassifier()", error);
    return nullptr;
}

}  // namespace vantiro
