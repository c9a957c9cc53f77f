/*
 * Turns a font name into a font file path using a table of candidate lists, one list per name.
 * Construction fills in the built-in lists, then puts entries from the JSON table in front of
 * them. A lookup walks the name's list, takes the first file that exists now, and falls back to
 * DejaVu Sans. Nothing is cached per lookup, so a font installed later can still be found.
 */
#include "FontCatalog.h"

#include "platform/foundation/PlatformLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace vantiro {
namespace {

// Must stay above kGeometricSans, which copies this string during the file's static
// initialisation.
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Free geometric sans faces a Debian machine may have, nearest in look first.
const std::vector<std::string> kGeometricSans = {
    "/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf",
    "/usr/share/fonts/type1/urw-base35/URWGothic-Book.t1",
    "/usr/share/fonts/truetype/cantarell/Cantarell-Regular.ttf",
    kDejaVuSans,
};

bool isFile(const std::filesystem::path& path) {
    // The error_code overload reports failures such as a denied directory as false instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FontCatalog::FontCatalog() {
    table_["Futura"] = kGeometricSans;
    table_["DejaVu Sans"] = {kDejaVuSans};
    table_["DejaVu Sans Bold"] = {kDejaVuSansBold};
    table_[std::string(systemFontName)] = {kDejaVuSans};
    table_[std::string(systemBoldFontName)] = {kDejaVuSansBold};
}

// Delegating first puts the built-in lists in place, so the file's entries land ahead of them.
FontCatalog::FontCatalog(const ContentLocator& locator) : FontCatalog() {
    locator_ = locator;
    const auto file = locator.resolve("fonts/fonts.json");
    if (!file) return;
    std::ifstream in(*file);
    const auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    // The order of checks matters: on a const json object, operator[] requires that the key
    // exists.
    if (json.is_discarded() || !json.is_object() || !json.contains("fonts") || !json["fonts"].is_object()) {
        platformLog("FontCatalog::FontCatalog()", "ignoring unreadable font table " + file->string());
        return;
    }
    for (const auto& [name, list] : json["fonts"].items()) {
        if (!list.is_array()) continue;
        std::vector<std::string> candidates;
        for (const auto& entry : list) {
            if (entry.is_string()) candidates.push_back(entry.get<std::string>());
        }
        // With ["fonts/Other.otf"] for "Futura", the list grows from four entries to five and
        // Other.otf is tried first.
        prependCandidates(name, candidates);
    }
}

const FontCatalog& FontCatalog::shared() {
    static const FontCatalog catalog(ContentLocator::fromEnvironment());
    return catalog;
}

void FontCatalog::prependCandidates(const std::string& fontName, const std::vector<std::string>& candidates) {
    auto& list = table_[fontName];
    list.insert(list.begin(), candidates.begin(), candidates.end());
}

std::optional<std::filesystem::path> FontCatalog::firstExisting(const std::vector<std::string>& candidates) const {
    for (const auto& candidate : candidates) {
        const std::filesystem::path path(candidate);
        if (path.is_absolute()) {
            if (isFile(path)) return path;
        } else if (locator_) {
            // Without a locator, relative candidates are skipped.
            if (auto found = locator_->resolve(candidate)) return found;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FontCatalog::fontFile(std::string_view fontName) const {
    if (auto it = table_.find(fontName); it != table_.end()) {
        // An unknown name and a name whose candidates are all absent both continue to the default
        // below.
        if (auto found = firstExisting(it->second)) return found;
    }
    if (isFile(kDejaVuSans)) return std::filesystem::path(kDejaVuSans);
    platformLog("FontCatalog::fontFile()", "no font file for \"" + std::string(fontName) + "\" and no default font");
    return std::nullopt;
}

}  // namespace vantiro
