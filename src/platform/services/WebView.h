// The embedded web view (the home page, the credits' pages). The controller
// loads pages, says when the view is on screen, and asks what is shown.
// Addresses are http, https, or a local page named under the content roots
// ("web/index.html"); a view refuses every other scheme (WebAddress.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class WebView {
public:
    virtual ~WebView() = default;
    // Starts loading `url`; the view handles navigation from there.
    virtual void loadRequest(const std::string& url, double timeoutSeconds = 60.0) = 0;
    // The address shown (or being loaded), as it was asked for (a local
    // page by its content name); nullopt before any load.
    virtual std::optional<std::string> currentUrl() const = 0;
    virtual bool isLoading() const = 0;
    // On screen or not: a view off screen draws and costs nothing.
    virtual void setShown(bool shown) { shown_ = shown; }
    bool isShown() const { return shown_; }
    // Once per frame (DeviceServices::update): loads make progress here.
    virtual void update(double /*now*/) {}

private:
    bool shown_ = false;
};

// Test double, and the desktop's web view until a real one exists: records
// every request in order and never touches the network. A load completes on
// the next update (the next frame), or earlier when the test says so.
class RecordingWebView final : public WebView {
public:
    struct Request {
        std::string url;
        double timeoutSeconds = 0.0;
    };

    void loadRequest(const std::string& url, double timeoutSeconds = 60.0) override {
        requests_.push_back({url, timeoutSeconds});
        current_ = url;
        loading_ = true;
    }
    std::optional<std::string> currentUrl() const override { return current_; }
    bool isLoading() const override { return loading_; }

    void update(double) override { loading_ = false; }

    void finishLoading() { loading_ = false; }
    // As if the user followed a link inside the page.
    void navigateWithinPage(const std::string& url) { current_ = url; }
    const std::vector<Request>& requests() const { return requests_; }

private:
    std::vector<Request> requests_;
    std::optional<std::string> current_;
    bool loading_ = false;
};

}  // namespace vantiro
