// Which source folder may include which: the layering of src/ as a table,
// and the scan that holds every #include in a tree to it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vantiro::layering {

// The layer of a path relative to the source root: "platform/<folder>" for
// the platform's folders, "platform" for its top-level files, else the first
// folder ("render", "core", "app", ...). Empty for a file directly in the root.
std::string layerOf(const std::filesystem::path& relativePath);

// Whether the table has a row for the layer.
bool isKnownLayer(const std::string& layer);

// Whether the table lets `from` include `to`; false when `from` has no row.
bool mayInclude(const std::string& from, const std::string& to);

struct ForbiddenInclude {
    std::filesystem::path file;  // relative to the source root
    int line = 0;
    std::string include;         // as written
    std::string fromLayer;
    std::string toLayer;
};

// "render/Leak.cpp:3: render may not include app (\"app/HostedApp.h\")", or,
// for a folder the table does not know, that it has no row.
std::string describe(const ForbiddenInclude& violation);

struct ScanResult {
    std::size_t includesChecked = 0;  // includes of project headers held to the table
    std::vector<ForbiddenInclude> forbidden;
};

// Every header and source file under `sourceRoot`. A quoted include is
// looked up beside the including file first, then from the root; an angle
// include only counts when it names a file under the root. Includes that
// name no layer (third-party headers in quotes) are not held to the table.
ScanResult scanIncludes(const std::filesystem::path& sourceRoot);

}  // namespace vantiro::layering
