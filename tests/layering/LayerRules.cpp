/*
 * Checks that the folders of a source tree include each other only in the permitted directions.
 * scanIncludes walks the tree, resolves each include line to a project file, turns both ends into
 * layers with layerOf and asks mayInclude about the pair. The answer comes from one fixed table,
 * in which a folder without a row may include nothing. Forbidden pairs are collected with file and
 * line, and describe turns one into a readable message.
 */
#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace vantiro::layering {
namespace {

namespace fs = std::filesystem;

// The controller's subsystems: they build on the platform and on each other.
const std::vector<std::string> controllerFolders = {"core",  "ui", "input", "pointer", "art",       "agents",  "weapons",
                                                    "tools", "world", "vr",  "media",   "tutorials", "settings"};

// All layers in a row share the same permissions. Being listed together does not let them include
// each other: platform/ui may not include platform/ar, because only platform/foundation is on that
// row's list.
struct Row {
    std::vector<std::string> layers;
    // Besides the layer itself. "platform/*": every platform folder; "*": anything.
    std::vector<std::string> mayInclude;
};

// Takes the first list by value and extends that copy, so controllerFolders itself stays as it is
// when a row is built from it.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built once, on the first call. A new top-level folder needs a row here before any of its project
// includes are allowed.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        {{"platform/foundation"}, {}},
        {{"platform/scene", "platform/ar", "platform/ui", "platform/services"}, {"platform/foundation"}},
        {{"platform"}, {"platform/*"}},
        {{"render"}, {"platform", "platform/*"}},
        {controllerFolders, joined({"platform", "platform/*"}, controllerFolders)},
        {{"app"}, {"*"}},
    };
    return rows;
}

bool matches(const std::string& pattern, const std::string& layer) {
    if (pattern == "*") return true;
    if (pattern == "platform/*") return layer.rfind("platform/", 0) == 0;
    return pattern == layer;
}

bool isSourceFile(const fs::path& path) {
    static const std::vector<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    return std::find(extensions.begin(), extensions.end(), path.extension().string()) != extensions.end();
}

// The overload with an error code reports a missing or unreadable path as false and does not
// throw, which matters because resolve tries paths that often do not exist.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The included file relative to the root, or empty when it is no project header.
fs::path resolve(const fs::path& root, const fs::path& includingFile, const std::string& include, bool quoted) {
    if (quoted) {
        // A quoted include is looked up beside the including file first, as compilers do.
        // Normalising removes the climbs: "../ui/A.h" in a file of core becomes "ui/A.h", whose
        // first part is then the right layer.
        const fs::path beside = (includingFile.parent_path() / include).lexically_normal();
        if (isFile(root / beside)) return beside;
    }
    const fs::path fromRoot = fs::path(include).lexically_normal();
    if (isFile(root / fromRoot)) return fromRoot;
    // An include in angle brackets that is not found under the root, such as <vector>, belongs to
    // a library and is not checked.
    if (!quoted) return {};
    // A header that is not there (yet) still names its layer: a path that
    // climbs out of the including folder from there, any other from the root.
    const bool relative = include.rfind("./", 0) == 0 || include.rfind("../", 0) == 0;
    const fs::path guess = relative ? (includingFile.parent_path() / include).lexically_normal() : fromRoot;
    // A bare name such as "A.h" has no folder to judge by, so it comes back empty and the scan
    // skips it.
    return layerOf(guess).empty() ? fs::path{} : guess;
}

}  // namespace

std::string layerOf(const fs::path& relativePath) {
    std::vector<std::string> parts;
    for (const auto& part : relativePath) parts.push_back(part.string());
    if (parts.size() < 2) return "";
    if (parts[0] == "platform") return parts.size() == 2 ? "platform" : "platform/" + parts[1];
    return parts[0];
}

bool isKnownLayer(const std::string& layer) {
    return std::any_of(table().begin(), table().end(), [&](const Row& row) {
        return std::find(row.layers.begin(), row.layers.end(), layer) != row.layers.end();
    });
}

bool mayInclude(const std::string& from, const std::string& to) {
    for (const Row& row : table()) {
        // The first row that names the including layer decides, so a layer should stand in one row
        // only. Includes within a layer are allowed, but only after its row was found; a folder
        // without a row may not even include itself.
        if (std::find(row.layers.begin(), row.layers.end(), from) == row.layers.end()) continue;
        if (to == from) return true;
        return std::any_of(row.mayInclude.begin(), row.mayInclude.end(),
                           [&](const std::string& pattern) { return matches(pattern, to); });
    }
    return false;
}

// An unknown including folder is reported first, because then the missing row is the cause and the
// target layer says nothing useful.
std::string describe(const ForbiddenInclude& v) {
    const std::string where = v.file.generic_string() + ":" + std::to_string(v.line) + ": ";
    if (!isKnownLayer(v.fromLayer)) {
        return where + (v.fromLayer.empty() ? std::string("a file outside every folder")
                                            : "folder " + v.fromLayer + " has no row in the layer table") +
               " (\"" + v.include + "\")";
    }
    return where + v.fromLayer + " may not include " + v.toLayer + " (\"" + v.include + "\")";
}

ScanResult scanIncludes(const fs::path& sourceRoot) {
    // Captures the opening bracket or quote as well as the path, since resolve treats the two
    // forms differently. The pattern is tied to the start of the line, so an include behind "//"
    // is not matched.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        if (entry.is_regular_file() && isSourceFile(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no defined order. Sorting keeps the list of findings the same from
    // run to run.
    std::sort(files.begin(), files.end());

    ScanResult result;
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(sourceRoot);
        const std::string fromLayer = layerOf(relative);
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, includeLine)) continue;
            const std::string include = match[2];
            const fs::path target = resolve(sourceRoot, relative, include, match[1] == "\"");
            if (target.empty()) continue;
            const std::string toLayer = layerOf(target);
            // Counts only includes that led to a project layer or file. Library headers have
            // already been skipped, so a count of zero means that nothing was compared.
            ++result.includesChecked;
            if (!mayInclude(fromLayer, toLayer)) {
                result.forbidden.push_back(
                    {relative, line, include, fromLayer, toLayer.empty() ? "a file outside every folder" : toLayer});
            }
        }
    }
    return result;
}

}  // namespace vantiro::layering
