/*
 * Turns a page name into a file URI, or gives nullopt when the content locator cannot resolve its
 * file part.
 */
#include "platform/services/DesktopWebView.h"

namespace vantiro {

std::optional<std::string> localPageUri(const ContentLocator& content, const std::string& pageName) {
    // "help.html?x=1#top" splits into "help.html", which is looked up, and "?x=1#top", which is
    // appended unescaped so that its marks keep their meaning.
    const auto cut = pageName.find_first_of("?#");
    const std::string file = pageName.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : pageName.substr(cut);
    const auto path = content.resolve(file);
    if (!path) return std::nullopt;
    std::string uri = "file://";
    // Spaces and the few characters a path may hold that a URI may not.
    for (const char c : std::filesystem::absolute(*path).string()) {
        if (c == ' ') {
            uri += "%20";
        } else if (c == '#' || c == '?' || c == '%') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + rest;
}

}  // namespace vantiro
