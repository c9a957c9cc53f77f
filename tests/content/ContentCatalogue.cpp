/*
 * Turns the JSON list of content into plain entries and maps an image's name to its logical file.
 * Loading is all or nothing: the stream, the document and then each entry's required keys are
 * checked in turn, and the first of these checks to fail drops the entries read so far.
 */
#include "ContentCatalogue.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace vantiro::contenttest {

std::string imageContentName(std::string_view assetName) {
    constexpr std::string_view extension = ".png";
    // The strict comparison leaves a bare ".png" whole, giving "images/.png.png", and keeps the
    // subtraction from wrapping on shorter names.
    if (assetName.size() > extension.size() && assetName.substr(assetName.size() - extension.size()) == extension) {
        assetName.remove_suffix(extension.size());
    }
    return "images/" + std::string(assetName) + ".png";
}

std::optional<std::vector<CatalogueEntry>> loadCatalogue(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return std::nullopt;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which is tested before any
    // key is read.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("entries") || !doc["entries"].is_array()) {
        if (error) *error = path.string() + " is not a catalogue";
        return std::nullopt;
    }
    std::vector<CatalogueEntry> out;
    for (const nlohmann::json& e : doc["entries"]) {
        if (!e.is_object() || !e.contains("kind") || !e.contains("name") || !e.contains("file")) {
            if (error) *error = "entry without kind, name or file: " + e.dump();
            return std::nullopt;
        }
        CatalogueEntry entry;
        entry.kind = e["kind"].get<std::string>();
        entry.name = e["name"].get<std::string>();
        entry.file = e["file"].get<std::string>();
        entry.nodes = e.value("nodes", std::vector<std::string>{});
        entry.roots = e.value("roots", std::vector<std::string>{});
        entry.aliases = e.value("aliases", std::vector<std::string>{});
        if (e.contains("seconds")) {
            const std::vector<double> range = e["seconds"].get<std::vector<double>>();
            // A range without exactly two numbers is ignored, leaving both limits at 0.
            if (range.size() == 2) {
                entry.minSeconds = range[0];
                entry.maxSeconds = range[1];
            }
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace vantiro::contenttest
