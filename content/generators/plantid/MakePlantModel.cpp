// Trains the "PlantID" model the plant classifier loads. Map: the labels and
// the models drawn for each | the rooms' surfaces as patches | the renders
// (many views, sizes and lights, over those surfaces) | the trainer's own
// scans, when given | training random trees and measuring them on renders
// they never saw | the files written.
//
//   vantiro_make_plant_model OUT_CONTENT SOURCE_CONTENT [SCANS_FOLDER]
//
// OUT_CONTENT is the build's content folder (the generated models are read
// from it, models/PlantID.* written into it); SOURCE_CONTENT the committed
// one (its rooms); SCANS_FOLDER holds one folder per label of PNG scans, as
// the trainer saves them and a person sorts them. Deterministic: one seed.
#include "PreviewRenderer.h"

#include "platform/services/PlantFeatures.h"

#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>
#include <png.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vantiro::content::PreviewImage;
using vantiro::content::PreviewModel;
using vantiro::content::PreviewView;

namespace {

constexpr int kRenderSide = 64;
constexpr std::uint32_t kSeed = 20231114;

// viewsEach counts per file, so a set yields files times viewsEach samples: 15 * 18 = 270 for
// Plant and 4 * 36 = 144 for Rock, whose few files get more views each.
struct ModelSet {
    std::string label;
    std::vector<std::string> files;  // relative to the build's content
    int viewsEach;
};

// "Plant" is the label the prediction cursor greets with its confirmation sound.
const std::vector<ModelSet>& modelSets() {
    static const std::vector<ModelSet> sets = {
        {"Plant",
         {"rooms/props/potted-plant.gltf", "rooms/props/barrel-cactus.gltf", "rooms/props/small-cactus.gltf",
          "rooms/props/tall-cactus.gltf", "art.scnassets/#Plants/Agave-1.gltf", "art.scnassets/#Plants/Agave-2.gltf",
          "art.scnassets/#Plants/Agave-3.gltf", "art.scnassets/#Plants/Cactus-1.gltf",
          "art.scnassets/#Plants/Cactus-2.gltf", "art.scnassets/#Plants/Lady_Slipper-1.gltf",
          "art.scnassets/#Plants/Ocotillo-1.gltf", "art.scnassets/#Plants/PaloVerde-1.gltf",
          "art.scnassets/#Plants/Saguaro-1.gltf", "art.scnassets/#Plants/Yucca1.gltf",
          "art.scnassets/#Plants/Yucca2.gltf"},
         18},
        {"Rock",
         {"rooms/props/rocks.gltf", "art.scnassets/#Decor/Landscape Rock Huge 1.gltf",
          "art.scnassets/#Decor/Landscape Rock Huge 2.gltf", "art.scnassets/#Decor/Landscape Rock Huge 3.gltf"},
         36},
        {"Saucer",
         {"art.scnassets/#Decor/UFO1.gltf", "art.scnassets/#Decor/UFO2.gltf", "art.scnassets/#Decor/UFO3.gltf",
          "art.scnassets/#Decor/UFO4.gltf", "art.scnassets/#Decor/UFO5.gltf", "art.scnassets/#Decor/UFO6.gltf",
          "art.scnassets/#Decor/UFO7.gltf", "art.scnassets/#Decor/UFO8.gltf"},
         20},
        {"Furniture",
         {"rooms/props/sofa.gltf", "rooms/props/coffee-table.gltf", "rooms/props/shelf.gltf", "rooms/props/desk.gltf",
          "rooms/props/monitor.gltf", "rooms/props/office-chair.gltf", "rooms/props/bench.gltf",
          "rooms/props/garden-table.gltf", "rooms/props/window.gltf", "art.scnassets/#Decor/Wooden Crate.gltf",
          "art.scnassets/#Decor/Steel Drum.gltf", "art.scnassets/#Decor/Wheelbarrow.gltf"},
         20},
    };
    return sets;
}

// --- the rooms' surfaces as patches ---

struct Surface {
    std::string kind;  // floor, wall, ceiling
    std::string pattern;
    std::array<float, 3> base{}, accent{};
};

// Returns the fallback unless the text is seven characters long and starts with "#". Each pair of
// hex digits becomes one component, so "#808080" gives 128 / 255, about 0.502.
std::array<float, 3> parseColour(const std::string& hex, std::array<float, 3> fallback) {
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    std::array<float, 3> out{};
    for (int i = 0; i < 3; ++i) out[static_cast<std::size_t>(i)] = static_cast<float>(std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16)) / 255.0f;
    return out;
}

std::vector<Surface> roomSurfaces(const fs::path& sourceContent) {
    std::vector<Surface> surfaces;
    std::vector<fs::path> rooms;
    for (const auto& entry : fs::directory_iterator(sourceContent / "rooms")) {
        if (entry.path().extension() == ".json") rooms.push_back(entry.path());
    }
    // Surfaces are picked by index later, so the list needs the same order in every run for the
    // seed to give the same samples.
    std::sort(rooms.begin(), rooms.end());  // directory order is no order
    for (const fs::path& room : rooms) {
        std::ifstream in(room);
        const nlohmann::json json = nlohmann::json::parse(in);
        for (const auto& surface : json.at("surfaces")) {
            const auto& texture = surface.at("texture");
            Surface s;
            s.kind = surface.value("kind", "wall");
            s.pattern = texture.value("pattern", "paint");
            s.base = parseColour(texture.value("baseColor", "#808080"), {0.5f, 0.5f, 0.5f});
            // A missing accent takes the base colour's text, and one of the wrong shape takes
            // s.base, which is why the base is parsed first. With both equal the pattern vanishes
            // and the surface is plain.
            s.accent = parseColour(texture.value("accentColor", texture.value("baseColor", "#808080")), s.base);
            surfaces.push_back(s);
        }
    }
    return surfaces;
}

// A square of the surface's pattern as a camera sees it up close: its base
// colour with the accent in the pattern's own layout, a light level and grain.
PreviewImage surfacePatch(const Surface& s, std::mt19937& rng, float light) {
    // Each draw advances the generator shared with main, and some patterns draw extra numbers per
    // pixel. Adding or removing a draw here changes every sample made afterwards.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float scale = 0.6f + 1.2f * unit(rng);
    const float phase = 40.0f * unit(rng);
    PreviewImage image;
    image.width = image.height = kRenderSide;
    // The loop below writes only the three colour bytes, so this fill of 255 is what makes the
    // patch opaque.
    image.rgba.assign(static_cast<std::size_t>(kRenderSide * kRenderSide * 4), 255);
    for (int y = 0; y < kRenderSide; ++y) {
        for (int x = 0; x < kRenderSide; ++x) {
            // A floor is seen from above at a slant: farther up the picture,
            // the pattern shrinks towards a vanishing point.
            const float depth = s.kind == "floor" ? 1.0f + 2.5f * (1.0f - static_cast<float>(y) / kRenderSide) : 1.0f;
            const float u = (static_cast<float>(x) - kRenderSide / 2.0f) * scale * depth + phase;
            const float v = (s.kind == "floor" ? 30.0f * std::log(depth) * 8.0f : static_cast<float>(y)) * scale + phase;
            float accent = 0.0f;
            if (s.pattern == "brick") {
                const float row = std::floor(v / 8.0f);
                // Every second course moves by 8, half the 16 units of a brick, which staggers the
                // upright joints.
                const float along = u + (static_cast<int>(row) % 2 == 0 ? 0.0f : 8.0f);
                accent = (std::fmod(v, 8.0f) < 1.2f || std::fmod(along, 16.0f) < 1.2f) ? 1.0f : 0.0f;
            } else if (s.pattern == "wood" || s.pattern == "bark") {
                accent = std::fmod(v + 3.0f * std::sin(u * 0.07f), 9.0f) < 1.0f ? 1.0f : 0.2f * unit(rng);
            } else if (s.pattern == "wallpaper") {
                accent = std::fmod(u, 10.0f) < 2.0f ? 0.8f : 0.0f;
            } else if (s.pattern == "grass" || s.pattern == "leaves") {
                accent = unit(rng) < 0.45f ? 1.0f : 0.0f;
            } else {
                accent = 0.0f;
            }
            const float grain = 0.94f + 0.12f * unit(rng);
            std::uint8_t* p = image.rgba.data() + 4 * (static_cast<std::size_t>(y) * kRenderSide + static_cast<std::size_t>(x));
            for (std::size_t k = 0; k < 3; ++k) {
                const float c = (s.base[k] * (1.0f - accent) + s.accent[k] * accent) * light * grain;
                // The clamp is needed because light goes up to 1.15 and grain to 1.06, together
                // about 1.22: a white base would otherwise not fit the byte.
                p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    return image;
}

void scaleLight(PreviewImage& image, float light) {
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        // Every fourth byte is alpha and keeps its value. The colour bytes are clamped, so 240 *
        // 1.1 = 264 becomes 255.
        if (i % 4 == 3) continue;
        image.rgba[i] = static_cast<std::uint8_t>(std::clamp(std::lround(image.rgba[i] * light), 0L, 255L));
    }
}

// --- samples ---

struct Sample {
    // An index into main's labels, numbered in the order they are first met: Plant 0, Rock 1,
    // Saucer 2, Furniture 3, Wall 4, Floor 5, then any new scan folders.
    int label;
    PreviewImage picture;
};

std::optional<PreviewImage> readScan(const fs::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, file.c_str()) == 0) return std::nullopt;
    // Set between begin and finish, the format makes libpng convert the picture to 8-bit RGBA
    // whatever the file holds. PNG_IMAGE_SIZE is worked out from it, so it has to be set before
    // the resize.
    png.format = PNG_FORMAT_RGBA;
    PreviewImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) return std::nullopt;
    return image;
}

bool writePng(const PreviewImage& image, const fs::path& path) {
    std::string error;
    if (vantiro::content::writePreviewPng(image, path, &error)) return true;
    std::cerr << "vantiro_make_plant_model: " << error << "\n";
    return false;
}

}  // namespace

// Returns 2 when arguments are missing, and 1 when there are no surfaces, a model does not load or
// a held-out picture cannot be written. The steps share one generator, so their order is part of
// what the seed determines.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: vantiro_make_plant_model OUT_CONTENT SOURCE_CONTENT [SCANS_FOLDER]\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path out = argv[1], source = argv[2];
    const fs::path scans = argc > 3 ? fs::path(argv[3]) : fs::path();
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    std::vector<std::string> labels;
    // Finds a label or appends it, and returns its position, which is the class number the trees
    // learn. Positions must not change afterwards, as samples already hold them.
    auto labelIndex = [&labels](const std::string& name) {
        auto found = std::find(labels.begin(), labels.end(), name);
        if (found != labels.end()) return static_cast<int>(found - labels.begin());
        labels.push_back(name);
        return static_cast<int>(labels.size()) - 1;
    };

    const std::vector<Surface> surfaces = roomSurfaces(source);
    // Both ways of picking a surface need at least one: size() - 1 would wrap round on an empty
    // list, and the modulo further down would divide by zero.
    if (surfaces.empty()) {
        std::cerr << "vantiro_make_plant_model: no room surfaces under " << source << "\n";
        return 1;
    }
    auto randomSurface = [&]() -> const Surface& {
        return surfaces[std::uniform_int_distribution<std::size_t>(0, surfaces.size() - 1)(rng)];
    };

    std::vector<Sample> samples;
    // Models, each from many sides, sizes and lights, over the rooms' surfaces.
    for (const ModelSet& set : modelSets()) {
        const int label = labelIndex(set.label);
        for (const std::string& file : set.files) {
            std::string error;
            const auto model = vantiro::content::loadPreviewModel(out / file, &error);
            if (!model) {
                std::cerr << "vantiro_make_plant_model: " << error << "\n";
                return 1;
            }
            for (int view = 0; view < set.viewsEach; ++view) {
                const float light = 0.55f + 0.6f * unit(rng);
                const PreviewImage backdrop = surfacePatch(randomSurface(), rng, light);
                PreviewView camera;
                camera.yawDegrees = 360.0f * unit(rng);
                camera.pitchDegrees = -5.0f + 45.0f * unit(rng);
                camera.fill = 0.45f + 0.7f * unit(rng);
                // The camera only points at the backdrop, so the patch has to stay alive until
                // renderPreview returns.
                camera.backdrop = &backdrop;
                PreviewImage picture = vantiro::content::renderPreview(*model, camera, kRenderSide, 2);
                // This second factor dims or brightens model and backdrop together. The backdrop
                // already carries its own light, so in total it ranges from 0.55 * 0.8 = 0.44 to
                // 1.15 * 1.1, about 1.27.
                scaleLight(picture, 0.8f + 0.3f * unit(rng));
                samples.push_back({label, std::move(picture)});
            }
        }
    }
    // The surfaces alone: what the camera sees looking at a wall or the floor.
    const int wall = labelIndex("Wall"), floor = labelIndex("Floor");
    // Goes round the surfaces in turn, so their shares differ by one patch at most: 30 surfaces
    // would get 16 each. Whatever is not a floor, ceilings included, counts as Wall.
    for (int i = 0; i < 480; ++i) {
        const Surface& s = surfaces[static_cast<std::size_t>(i) % surfaces.size()];
        samples.push_back({s.kind == "floor" ? floor : wall, surfacePatch(s, rng, 0.55f + 0.6f * unit(rng))});
    }
    // The trainer's scans, sorted by a person into one folder per label.
    std::size_t scanCount = 0;
    if (!scans.empty() && fs::is_directory(scans)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(scans)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (auto picture = readScan(file)) {
                // The label is the name of the folder directly around the file: Plant/a.png joins
                // the rendered plants, while Plant/day/a.png would open a label "day". Files that
                // cannot be read are skipped and not counted.
                samples.push_back({labelIndex(file.parent_path().filename().string()), std::move(*picture)});
                ++scanCount;
            }
        }
    }

    // Four in five train the trees; the fifth measures them.
    cv::Mat trainFeatures, trainLabels, heldFeatures, heldLabels;
    std::vector<std::size_t> heldOut;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        const std::vector<float> features =
            vantiro::plantFeatures(sample.picture.rgba.data(), sample.picture.width, sample.picture.height);
        // A Mat made from a vector is a column; the reshape turns it into one row per sample, the
        // layout ROW_SAMPLE names below. Rows can only be stacked if all have the same length.
        const cv::Mat row = cv::Mat(features, true).reshape(1, 1);
        // Samples lie grouped by label and model, so taking indices 4, 9, 14 and so on gives every
        // group its share: of a model's 18 views, 3 or 4 are held out.
        if (i % 5 == 4) {
            heldFeatures.push_back(row);
            heldLabels.push_back(sample.label);
            heldOut.push_back(i);
        } else {
            trainFeatures.push_back(row);
            // Pushing an int makes this a matrix of integers, which OpenCV takes as class numbers,
            // so the trees classify and do not regress.
            trainLabels.push_back(sample.label);
        }
    }

    // The forest draws its random samples and features from OpenCV's own generator and not from
    // rng, so that one needs its seed before train().
    cv::theRNG().state = kSeed;
    cv::Ptr<cv::ml::RTrees> trees = cv::ml::RTrees::create();
    trees->setMaxDepth(18);
    trees->setMinSampleCount(2);
    trees->setCalculateVarImportance(false);
    trees->setActiveVarCount(0);  // the square root of the feature count per split
    // Only the count ends the training, at 200 trees; the 0.0 accuracy is not used without the EPS
    // flag.
    trees->setTermCriteria(cv::TermCriteria(cv::TermCriteria::MAX_ITER, 200, 0.0));
    trees->train(cv::ml::TrainData::create(trainFeatures, cv::ml::ROW_SAMPLE, trainLabels));

    int right = 0;
    // Sized once the scans have added their labels, so every class number has its slot.
    std::vector<int> rightByLabel(labels.size(), 0), seenByLabel(labels.size(), 0);
    for (int i = 0; i < heldFeatures.rows; ++i) {
        const int guess = static_cast<int>(trees->predict(heldFeatures.row(i)));
        const auto truth = static_cast<std::size_t>(heldLabels.at<int>(i));
        ++seenByLabel[truth];
        if (guess == heldLabels.at<int>(i)) {
            ++right;
            ++rightByLabel[truth];
        }
    }
    const double accuracy = heldFeatures.rows > 0 ? static_cast<double>(right) / heldFeatures.rows : 0.0;

    const fs::path models = out / "models";
    fs::create_directories(models);
    trees->save((models / "PlantID.yml").string());
    {
        std::ofstream names(models / "PlantID.labels");
        // The line number, from 0, is the class number in the saved trees. The two files therefore
        // belong together and have to come from the same run.
        for (const std::string& name : labels) names << name << "\n";
    }
    // The renders the trees never saw, for the classifier's test.
    const fs::path held = models / "PlantID-heldout";
    // Clears the pictures of an earlier run. With other scans the split falls differently, and
    // leftovers could be pictures these trees were trained on.
    fs::remove_all(held);
    for (std::size_t n = 0; n < heldOut.size(); ++n) {
        const Sample& sample = samples[heldOut[n]];
        const fs::path folder = held / labels[static_cast<std::size_t>(sample.label)];
        fs::create_directories(folder);
        char name[32];
        // n counts across all labels, so a number occurs once in the whole folder tree and the
        // numbering inside one label's folder can start late or have gaps.
        std::snprintf(name, sizeof name, "%04zu.png", n);
        if (!writePng(sample.picture, folder / name)) return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ofstream report(models / "PlantID-report.txt");
    report << "samples " << samples.size() << " (scans " << scanCount << "), trained on " << trainFeatures.rows
           << ", held out " << heldFeatures.rows << "\nheld-out accuracy " << accuracy << "\nseconds " << seconds << "\n";
    for (std::size_t l = 0; l < labels.size(); ++l) {
        // A label with fewer than five scans may have no held-out sample and then reads "0 of 0".
        report << labels[l] << " " << rightByLabel[l] << " of " << seenByLabel[l] << "\n";
    }
    std::cout << "vantiro_make_plant_model: " << samples.size() << " samples, held-out accuracy " << accuracy << " in "
              << seconds << " s\n";
    return 0;
}
