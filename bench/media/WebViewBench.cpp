// What the web view costs the frame: nothing while hidden, a bounded pump
// of WebKit's events while shown. The shown case needs a display (run under
// xvfb-run) and a build with WebKit; otherwise it reports why it skipped.
#include "platform/foundation/ContentLocator.h"
#include "platform/services/DesktopWebView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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
    // Let the page load and draw before measuring the steady frame.
    for (int frame = 0; frame < 600 && view->isLoading(); ++frame) view->update(now += 1.0 / 60.0);
    for (auto _ : state) view->update(now += 1.0 / 60.0);
    view->setShown(false);
}
BENCHMARK(BM_WebViewFrame_Shown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantiro
