// The plant classifier over the model the build trained: it names the
// held-out renders (views the trees never saw) right at least nine times in
// ten, answers every label best first with confidences that add up to one,
// and refuses a missing or broken model with a message instead of stopping.
#include "platform/services/PlantClassifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <unistd.h>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

const fs::path models = fs::path(VANTIRO_GENERATED_CONTENT_DIR) / "models";

// Loads the model and label files the build generated. A failure is recorded with the loader's
// message and null is returned, so callers must check the pointer before using it; ASSERT_NE
// cannot do that here, as it needs a function returning void.
std::unique_ptr<PlantClassifier> builtModel() {
    std::string error;
    auto classifier = PlantClassifier::load(models / "PlantID.yml", models / "PlantID.labels", &error);
    EXPECT_NE(classifier, nullptr) << error;
    return classifier;
}

TEST(PlantClassifierTest, NamesAtLeastNineInTenHeldOutRendersRight) {
    auto classifier = builtModel();
    ASSERT_NE(classifier, nullptr);
    std::map<std::string, std::pair<int, int>> byLabel;  // right, seen
    int right = 0, seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(models / "PlantID-heldout")) {
        if (!entry.is_regular_file()) continue;
        // The renders are sorted into folders named after their label, so the parent folder's name
        // is the expected answer.
        const std::string label = entry.path().parent_path().filename().string();
        auto image = readPng(entry.path());
        ASSERT_TRUE(image.has_value()) << entry.path();
        const auto result = classifier->classify(*image);
        ASSERT_TRUE(std::holds_alternative<std::vector<Classification>>(result));
        const auto& observations = std::get<std::vector<Classification>>(result);
        ASSERT_FALSE(observations.empty());
        const bool hit = observations.front().identifier == label;
        // A bool adds as 0 or 1, so the totals and the per-label counts grow without a branch.
        right += hit;
        ++seen;
        byLabel[label].first += hit;
        ++byLabel[label].second;
    }
    // Besides guarding the division below against zero, this keeps a nearly empty folder from
    // passing on a handful of lucky answers.
    ASSERT_GT(seen, 100) << "the generator holds out one render in five";
    for (const auto& [label, counts] : byLabel) {
        std::cout << label << ": " << counts.first << " of " << counts.second << "\n";
    }
    // With 101 renders, 91 right answers pass (0.901) and 90 do not (0.891).
    EXPECT_GE(static_cast<double>(right) / seen, 0.9) << right << " of " << seen;
    // A label enters the map only when one of its renders is classified, so this shows that all
    // three were really tested.
    EXPECT_TRUE(byLabel.count("Plant") && byLabel.count("Wall") && byLabel.count("Floor"));
}

TEST(PlantClassifierTest, AnswersBestFirstWithConfidencesAddingUpToOne) {
    auto classifier = builtModel();
    ASSERT_NE(classifier, nullptr);
    Image wall(360, 780);
    // Pixels take four bytes each, so the step of four paints the whole picture in one opaque
    // colour.
    for (std::size_t i = 0; i < wall.pixels.size(); i += 4) {
        wall.pixels[i] = 216, wall.pixels[i + 1] = 207, wall.pixels[i + 2] = 184, wall.pixels[i + 3] = 255;
    }
    const auto result = classifier->classify(wall);
    const auto& observations = std::get<std::vector<Classification>>(result);
    ASSERT_GE(observations.size(), 1u);
    EXPECT_NE(observations.front().identifier, "Plant") << "a bare wallpaper-coloured wall";
    // Starts at 1 because each entry is compared with the one before it; equal confidences are
    // allowed.
    for (std::size_t i = 1; i < observations.size(); ++i) {
        EXPECT_GE(observations[i - 1].confidence, observations[i].confidence);
    }
    const float total = std::accumulate(observations.begin(), observations.end(), 0.0f,
                                        [](float sum, const Classification& c) { return sum + c.confidence; });
    // The tolerance leaves room for float rounding in the sum.
    EXPECT_NEAR(total, 1.0f, 1e-4f);
    // An empty picture must come back as the error alternative of the result, not as an exception
    // or an empty list.
    EXPECT_TRUE(std::holds_alternative<ClassificationError>(classifier->classify(Image())));
}

TEST(PlantClassifierTest, AMissingOrBrokenModelIsRefusedWithAMessage) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vantiro-plantid-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // load reads it.
    std::ofstream(folder / "PlantID.labels") << "Plant\nWall\n";
    std::ofstream(folder / "broken.yml") << "%YAML:1.0\nnot: a model\n";
    struct Row {
        const char* name;
        fs::path model, labels;
        const char* says;
    };
    // The first two rows each leave out one file and keep the other readable, so the message can
    // only come from the missing one. The third has both files, but its YAML holds no model, and
    // there the message must name the function.
    const std::vector<Row> rows = {
        {"no model file", folder / "missing.yml", folder / "PlantID.labels", "cannot read"},
        {"no labels", models / "PlantID.yml", folder / "missing.labels", "cannot read"},
        {"a file that is no model", folder / "broken.yml", folder / "PlantID.labels", "PlantClassifier::load()"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_EQ(PlantClassifier::load(row.model, row.labels, &error), nullptr) << row.name;
        EXPECT_NE(error.find(row.says), std::string::npos) << row.name << ": " << error;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vantiro
