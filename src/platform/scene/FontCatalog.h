// Font names as callers say them ("Futura", the bold system font) mapped to
// font files on this machine. The built-in table can be extended or
// overridden by the content file "fonts/fonts.json":
//   {"fonts": {"Futura": ["/usr/share/fonts/...ttf", "fonts/Other.otf"], ...}}
// Candidates are tried in order (content-file entries before built-in ones;
// relative entries are content names); DejaVu Sans is the last resort.
#pragma once

#include "platform/foundation/ContentLocator.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

class FontCatalog {
public:
    static constexpr std::string_view systemFontName = "System";
    static constexpr std::string_view systemBoldFontName = "System Bold";

    // Built-in table only.
    FontCatalog();
    // Built-in table extended by "fonts/fonts.json" under the locator's roots;
    // a missing file is fine, a corrupt one is logged and ignored.
    explicit FontCatalog(const ContentLocator& locator);

    // The catalog of the environment's content roots, read once.
    static const FontCatalog& shared();

    // The first existing file for the name, else the default font; nullopt
    // only when not even the default font is installed.
    std::optional<std::filesystem::path> fontFile(std::string_view fontName) const;

    // Puts candidates before the ones the name already has.
    void prependCandidates(const std::string& fontName, const std::vector<std::string>& candidates);

private:
    std::optional<std::filesystem::path> firstExisting(const std::vector<std::string>& candidates) const;

    std::map<std::string, std::vector<std::string>, std::less<>> table_;
    std::optional<ContentLocator> locator_;
};

}  // namespace vantiro
