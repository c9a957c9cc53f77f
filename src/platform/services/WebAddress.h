// Which addresses a web view opens: pages on the web (http, https) and the
// product's own pages, named under the content roots ("web/index.html").
// Everything else (file:, javascript:, data:, other schemes, names that
// climb out with "..") is refused, by the controller before a load and by
// the desktop view for every navigation inside a page.
#pragma once

#include <string>
#include <string_view>

namespace vantiro {

enum class WebAddressKind { web, localPage, refused };

WebAddressKind classifyWebAddress(std::string_view address);

// The folder of the content roots that holds the product's own pages.
inline constexpr std::string_view kLocalPagesFolder = "web/";

}  // namespace vantiro
