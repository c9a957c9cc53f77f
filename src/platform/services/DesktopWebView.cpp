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
    void place(const DesktopPlace& where) {
        if (where.width <= 0 || where.height <= 0 || where == place_) return;
        place_ = where;
        if (window_) applyPlace();
    }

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
    // Before the window first opens a request only waits for it: nothing loads yet.
    bool isLoading() const override { return view_ && (pendingLoad_ || webkit_web_view_is_loading(view_)); }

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
        // A request made before the window opened (the home page preloaded
        // at start-up) stays pending until the window opens and loads it.
        if (window_ && (isShown() || isLoading())) pump();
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
        // Laid over the app's frame, the page looks part of the app: no title
        // bar, no entry of its own in the task bar. Without a place (no
        // simulator window) it stays an ordinary window the user can move.
        if (place_) {
            gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
            gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
            applyPlace();
        }
        // Closing the window is leaving the page: hide it, keep the view.
        g_signal_connect(window_, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
        g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebKitPage::decidePolicy), this);
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    }

    void applyPlace() {
        gtk_window_move(GTK_WINDOW(window_), place_->x, place_->y);
        gtk_window_resize(GTK_WINDOW(window_), place_->width, place_->height);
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
    std::optional<DesktopPlace> place_;
    bool pendingLoad_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<WebView> makeDesktopWebView(const ContentLocator& content) {
    return std::make_unique<WebKitPage>(content);
}

void placeDesktopWebView(WebView& view, const DesktopPlace& where) {
    if (auto* page = dynamic_cast<WebKitPage*>(&view)) page->place(where);
}
#else
std::unique_ptr<WebView> makeDesktopWebView(const ContentLocator&) { return std::make_unique<RecordingWebView>(); }
void placeDesktopWebView(WebView&, const DesktopPlace&) {}
#endif

}  // namespace vantiro
