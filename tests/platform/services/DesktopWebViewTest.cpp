// The desktop web view with the real WebKit, in a display (the test runs
// under xvfb-run): a page asked for before the window first opens loads when
// it opens, and a refused address never loads.
#include "platform/foundation/ContentLocator.h"
#include "platform/services/DesktopWebView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vantiro {
namespace {

// WebKit loads in processes of its own: frames on the wall clock until the
// load ends, or false after `seconds`.
bool loadEnds(WebView& view, double& now, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        view.update(now += 1.0 / 60.0);
        if (!view.isLoading()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return false;
}

TEST(DesktopWebView, APagePreloadedBeforeTheWindowOpensLoadsWhenShown) {
    auto view = makeDesktopWebView(ContentLocator::fromEnvironment());
    double now = 0.0;
    view->loadRequest("web/index.html");
    // Frames pass with the view hidden (the home page is preloaded at start-up).
    for (int frame = 0; frame < 5; ++frame) view->update(now += 1.0 / 60.0);
    EXPECT_FALSE(view->isLoading()) << "nothing loads before the window opens";

    view->setShown(true);
    EXPECT_TRUE(view->isLoading()) << "showing the view starts the waiting page";
    EXPECT_TRUE(loadEnds(*view, now, 30.0)) << "the page did not finish loading";
    EXPECT_EQ(view->currentUrl(), "web/index.html");
    view->setShown(false);
}

TEST(DesktopWebView, ARefusedAddressNeverLoads) {
    auto view = makeDesktopWebView(ContentLocator::fromEnvironment());
    view->setShown(true);
    view->loadRequest("file:///etc/passwd");
    double now = 0.0;
    view->update(now += 1.0 / 60.0);
    EXPECT_FALSE(view->isLoading());
    view->setShown(false);
}

}  // namespace
}  // namespace vantiro
