// Finds content names that source code refers to by quoted string literal
// ("art.scnassets/...", "UISound - ...", "Sticker N") and reports those the
// catalogue does not list.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vantiro::contenttest {

struct ContentReference {
    std::filesystem::path file;
    int line = 0;
    std::string name;  // normalised: scene/sound path, UI sound base name, or sticker name
};

// The content names quoted in one piece of source text. A literal ending in
// "/" is a folder prefix that code completes at run time and is skipped.
std::vector<ContentReference> referencesIn(const std::string& text, const std::filesystem::path& file);

// Every reference under `folder` (C++ and Objective-C sources and headers)
// whose name is not in `known`.
std::vector<ContentReference> unknownReferences(const std::filesystem::path& folder, const std::set<std::string>& known);

}  // namespace vantiro::contenttest
