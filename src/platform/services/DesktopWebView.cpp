// WebKitGTK behind the WebView interface. The GTK main loop is pumped from
// update() once per frame while the window shows or a page loads, so WebKit
// runs on the main thread as the rest of the platform does.
#include "platform/services/DesktopWebView.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/services/WebAddress.h"

#ifdef VANTIRO_WITH_WEBKIT
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#endif

namespace vantiro {

#ifdef VANTIRO_WITH_WEBKIT
namespace {

// Width and height of the app's web view frame, in points.
constexpr int kWindowWidth = 358;
constexpr int kWindowHeight = 560;

class WebKitPage final : public WebView {
public:
    explicit WebKitPage(ContentLocator content) : content_(std::move(content)) {}
    ~WebKitPage() override {
        if (window_) gtk_widget_destroy(window_);
    }
    WebKitPage(const WebKitPage&) = delete;
    WebKitPage& operator=(const WebKitPage&) = delete;

    void loadRequest(const std::string& url, double) override {
        // WebKit has no per-request time-out; its own network time-outs apply.
        current_ = url;
        pendingLoad_ = true;
        if (view_) startPendingLoad();
    }
    std::optional<std::string> currentUrl() const override { return current_; }
    bool isLoading() const override { return pendingLoad_ || (view_ && webkit_web_view_is_loading(view_)); }

    void setShown(bool shown) override {
        WebView::setShown(shown);
        if (shown && !window_ && !failed_) open();
        if (!window_) return;
        if (shown) {
            gtk_widget_show_all(window_);
            gtk_window_present(GTK_WINDOW(window_));
            if (pendingLoad_) startPendingLoad();
        } else {
            gtk_widget_hide(window_);
        }
        pump();
    }

    void update(double) override {
        if (!window_) {
            pendingLoad_ = false;  // as the recording view: nothing to wait for
            return;
        }
        if (isShown() || isLoading()) pump();
    }

private:
    void open() {
        if (!gtk_init_check(nullptr, nullptr)) {
            failed_ = true;
            platformLog("DesktopWebView", "no display for the web view's window; pages are not shown");
            return;
        }
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window_), "Vantiro - Web");
        gtk_window_set_default_size(GTK_WINDOW(window_), kWindowWidth, kWindowHeight);
        gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
        // Closing the window is leaving the page: hide it, keep the view.
        g_signal_connect(window_, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
        g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebKitPage::decidePolicy), this);
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    }

    void startPendingLoad() {
        pendingLoad_ = false;
        if (!current_) return;
        std::optional<std::string> uri;
        switch (classifyWebAddress(*current_)) {
            case WebAddressKind::web: uri = *current_; break;
            case WebAddressKind::localPage: uri = localPageUri(content_, *current_); break;
            case WebAddressKind::refused: break;
        }
        if (!uri) {
            platformLog("DesktopWebView::loadRequest()", "refused or missing page \"" + *current_ + "\"");
            return;
        }
        webkit_web_view_load_uri(view_, uri->c_str());
    }

    // Every navigation inside a page, links included, obeys the same rule
    // as the app's own loads: the web, or our pages; nothing else.
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
            type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            return FALSE;
        }
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitURIRequest* request = webkit_navigation_action_get_request(
            webkit_navigation_policy_decision_get_navigation_action(navigation));
        const std::string uri = webkit_uri_request_get_uri(request);
        if (!static_cast<WebKitPage*>(self)->allowed(uri)) {
            platformLog("DesktopWebView", "refused to open \"" + uri + "\": only http, https and the app's pages");
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }

    bool allowed(const std::string& uri) const {
        if (classifyWebAddress(uri) == WebAddressKind::web) return true;
        // A file: URI only inside a content root's pages folder.
        if (uri.rfind("file://", 0) != 0) return false;
        for (const auto& root : content_.roots()) {
            const std::string pages = "file://" + std::filesystem::absolute(root / kLocalPagesFolder).string();
            std::string escaped;
            for (const char c : pages) escaped += c == ' ' ? std::string("%20") : std::string(1, c);
            if (uri.rfind(escaped, 0) == 0 && uri.find("/../") == std::string::npos) return true;
        }
        return false;
    }

    // A bounded number of GTK events a frame, so a busy page never stalls the app.
    static void pump() {
        for (int event = 0; event < 64 && g_main_context_iteration(nullptr, FALSE); ++event) {
        }
    }

    ContentLocator content_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::optional<std::string> current_;
    bool pendingLoad_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<WebView> makeDesktopWebView(const ContentLocator& content) {
    return std::make_unique<WebKitPage>(content);
}
#else
std::unique_ptr<WebView> makeDesktopWebView(const ContentLocator&) { return std::make_unique<RecordingWebView>(); }
#endif

}  // namespace vantiro
