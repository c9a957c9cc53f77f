// What the web view costs the frame: nothing while hidden, a bounded pump
// of WebKit's events while shown. The shown case needs a display (run under
// xvfb-run) and a build with WebKit; otherwise it reports why it skipped.
#include "platform/foundation/ContentLocator.h"
#include "platform/services/DesktopWebView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace vantiro {
namespace {

void BM_WebViewFrame_Hidden(benchmark::State& state) {
    auto view = makeDesktopWebView(ContentLocator::fromEnvironment());
    view->loadRequest("web/index.html");
    view->setShown(false);
    double now = 0.0;
    for (auto _ : state) view->update(now += 1.0 / 60.0);
}
BENCHMARK(BM_WebViewFrame_Hidden);

void BM_WebViewFrame_Shown(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto view = makeDesktopWebView(ContentLocator::fromEnvironment());
    view->loadRequest("web/index.html");
    view->setShown(true);
    double now = 0.0;
    // Let the page load and draw (WebKit works in processes of its own, on
    // the wall clock) before measuring the steady frame.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (view->isLoading() && std::chrono::steady_clock::now() < until) {
        view->update(now += 1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (view->isLoading()) {
        state.SkipWithError("the page did not load within 30 s");
        return;
    }
    for (auto _ : state) view->update(now += 1.0 / 60.0);
    view->setShown(false);
}
BENCHMARK(BM_WebViewFrame_Shown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantiro
