// The plant classifier of the desktop and the runner: random trees over
// the picture's features (PlantFeatures), read from the "PlantID" model the
// content generator trains at build time (models/PlantID.yml, its labels one
// per line in models/PlantID.labels). Confidence is the share of the trees
// voting for a label.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/services/ImageClassifier.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {

class PlantClassifier final : public ImageClassifier {
public:
    // Nullptr, with `error` saying why, when either file is missing or unreadable.
    static std::unique_ptr<PlantClassifier> load(const std::filesystem::path& model,
                                                 const std::filesystem::path& labels, std::string* error);
    ~PlantClassifier() override;

    std::string modelName() const override { return "PlantID"; }
    ClassificationResult classify(const Image& image) override;
    const std::vector<std::string>& labels() const { return labels_; }

private:
    struct Model;
    PlantClassifier(std::unique_ptr<Model> model, std::vector<std::string> labels);

    std::unique_ptr<Model> model_;
    std::vector<std::string> labels_;
};

// The classifier of the build's "PlantID" model (models/PlantID.yml and
// .labels under the content roots); nullptr, and a log line saying why,
// when it is missing or unreadable.
std::unique_ptr<PlantClassifier> loadPlantClassifier(const ContentLocator& content);

}  // namespace vantiro
