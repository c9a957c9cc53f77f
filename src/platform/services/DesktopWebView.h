// The desktop's web view: WebKitGTK in a window of its own, borderless and
// laid over the app's web view frame in the simulator's window, shown while
// the app shows its web view and hidden otherwise.
// (Drawing the page into the app's frame as a texture would need mouse and
// key forwarding into an offscreen view; a real window takes the user's
// input as any browser does.) The window and WebKit start on the first
// show, never before: a hidden view costs nothing, and a machine without a
// display or without WebKit gets the recording view's behaviour.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/services/WebView.h"

#include <memory>

namespace vantiro {

// WebKitGTK where the build has it (VANTIRO_WITH_WEBKIT), else the
// recording view, which loads nothing.
std::unique_ptr<WebView> makeDesktopWebView(const ContentLocator& content);

// Where the page's window goes, in the desktop's pixels: over the app's web
// view frame. A view that is not the desktop's ignores it; before the window
// opens the place is kept for it.
struct DesktopPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DesktopPlace&) const = default;
};
void placeDesktopWebView(WebView& view, const DesktopPlace& place);

// The file a local page name stands for, as a file: URI with the name's
// query and fragment kept; nullopt when no content root has the page.
std::optional<std::string> localPageUri(const ContentLocator& content, const std::string& pageName);

}  // namespace vantiro
