/*
 * Sorts an address by its text alone, without opening anything. Web schemes match in any letter
 * case, while the local folder prefix must match exactly; what fits neither is refused.
 */
#include "platform/services/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace vantiro {

namespace {

std::string lowercase(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

WebAddressKind classifyWebAddress(std::string_view address) {
    const std::string lower = lowercase(address);
    if (startsWith(lower, "https://") || startsWith(lower, "http://")) {
        return lower.find_first_of(" \t\r\n") == std::string::npos ? WebAddressKind::web : WebAddressKind::refused;
    }
    // Anything else with a scheme ("file:", "javascript:", "data:") is refused.
    const auto colon = address.find(':');
    const auto slash = address.find('/');
    // A colon before the first slash marks a scheme. "web/a:b.html" has its slash at 3 and its
    // colon at 5, so it passes this test.
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) return WebAddressKind::refused;
    if (!startsWith(address, kLocalPagesFolder) || address.size() == kLocalPagesFolder.size()) return WebAddressKind::refused;
    // A page name stays inside the pages folder.
    for (std::size_t start = 0; start <= address.size();) {
        // std::min turns "not found" into the address's end, which closes the last segment. Only a
        // whole ".." segment is refused: "web/../x" is, "web/a..b" is not.
        const auto end = std::min(address.find('/', start), address.size());
        if (address.substr(start, end - start) == "..") return WebAddressKind::refused;
        start = end + 1;
    }
    return WebAddressKind::localPage;
}

}  // namespace vantiro
