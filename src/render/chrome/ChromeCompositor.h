// The chrome drawn on the CPU into one transparent layer that the renderer
// lays over the AR view: every visible view of the chrome tree with its
// background, image (by asset name from content), title, text, alpha, border
// and corner radius, in the layout the constraints give, alerts as modal
// sheets. Kept apart from OpenGL so its pixels can be checked directly.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace vantiro {

class ChromeRoot;
class WebView;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ChromeLayer {
    // (390 * scale) x (844 * scale) pixels, premultiplied RGBA, transparent where no chrome is.
    Image pixels;
    // Where the AR view beneath shows blurred (the info sheet's visual effect view), in layer pixels.
    std::vector<PixelRect> blurRegions;
};

class ChromeCompositor {
public:
    explicit ChromeCompositor(ContentLocator content);
    ~ChromeCompositor();
    ChromeCompositor(const ChromeCompositor&) = delete;
    ChromeCompositor& operator=(const ChromeCompositor&) = delete;

    ChromeLayer compose(const ChromeRoot& chrome, float scale);

    // The same drawing into the compositor's own layer, which is reused (cleared)
    // from frame to frame and stays valid until the next call: no copy per frame.
    // Runs the chrome's layout pass first, as a display does before it draws.
    // A scale that is not finite or outside (0, 16] yields an empty layer (logged).
    const ChromeLayer& render(const ChromeRoot& chrome, float scale);

    // The page shown in the chrome's web view frame (the view named
    // `frameViewName`): its address is written into the white page. Not
    // owned; null detaches it.
    void setWebPage(const WebView* page, std::string frameViewName = "webView");

private:
    struct Caches;
    ContentLocator content_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace vantiro
