// The web view: the bookbag's home page, loaded once while it is on show,
// other pages loaded every time, the addresses it refuses, and leaving.
#include "ControllerFixture.h"

#include "media/WebBrowser.h"

#include "platform/services/WebAddress.h"

namespace vantiro::testing {
namespace {

// Loads are judged by the requests the recording web view keeps. Start-up already makes some, so
// the tests note the count first and compare against it.
class WebBrowserTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        markTutorialsComplete();
    }

    // Throws std::bad_cast if the service is not the recording view, so a wrong setup fails at
    // once.
    RecordingWebView& page() { return dynamic_cast<RecordingWebView&>(*platform->services().webView); }
    // Addresses in the order they were requested, start-up's included.
    std::vector<std::string> requestedUrls() {
        std::vector<std::string> urls;
        for (const auto& request : page().requests()) urls.push_back(request.url);
        return urls;
    }
    void openHomePageFromTheBookbag() {
        vc->launch(microapps::Bookbag);
        vc->leftMenuItemOneTapped();
        runFrames(1);
    }
};

TEST_F(WebBrowserTest, TheBookbagOpensTheHomePageOnceWhileItIsOnShow) {
    // The home page is optional and is dereferenced further down, so the test stops here if there
    // is none.
    ASSERT_TRUE(vc->homepage);
    // The intro has loaded the home page behind the scenes already.
    const std::size_t before = page().requests().size();
    // The precondition for the saved load: only when the home page is the current one does opening
    // it add no request.
    ASSERT_EQ(page().currentUrl(), vc->homepage);
    openHomePageFromTheBookbag();
    EXPECT_EQ(vc->currentApp, microapps::Web);
    EXPECT_FALSE(vc->webView->isHidden());
    EXPECT_TRUE(page().isShown());
    // Of the four buttons checked, only the exit stays visible. The main button still works when
    // its handler is called directly, as the loop below does.
    for (const auto& button : {vc->mainButton, vc->leftButton, vc->rightButton}) EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(vc->exitButton->isHidden());
    EXPECT_EQ(page().requests().size(), before) << "the page on show stays, scrolled as it was";

    vc->exitButtonTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_TRUE(vc->webView->isHidden());
    EXPECT_FALSE(page().isShown()) << "a hidden view costs nothing";

    // Once the user has followed a link, the home page loads again, once.
    page().navigateWithinPage("https://example.org/elsewhere");
    // The first round finds another page on show and loads the home page; the second finds it on
    // show again and loads nothing. Two visits therefore add one request, and the followed link
    // itself adds none.
    for (int time = 0; time < 2; ++time) {
        openHomePageFromTheBookbag();
        vc->mainButtonTapped();  // Web's main button leaves too
        drain();
        EXPECT_EQ(vc->currentApp, microapps::Home);
    }
    ASSERT_EQ(page().requests().size(), before + 1);
    EXPECT_EQ(page().requests().back().url, *vc->homepage);
    EXPECT_EQ(page().requests().back().timeoutSeconds, 60.0);
}

TEST_F(WebBrowserTest, AnyOtherPageLoadsEveryTime) {
    const std::size_t before = page().requests().size();
    // Each round uses a fresh WebBrowser on the same controller. The second asks for the page
    // already on show and still loads it, unlike the home page.
    for (int time = 0; time < 2; ++time) WebBrowser(*vc).launchWeb(vc->creditsTexts.makerPage);
    const std::vector<std::string> urls = requestedUrls();
    // Skips the requests made before the loop. The cast gives the iterator a signed offset.
    EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<long>(before), urls.end()),
              (std::vector<std::string>{vc->creditsTexts.makerPage, vc->creditsTexts.makerPage}));
}

TEST_F(WebBrowserTest, OnlyWebAddressesAndTheAppsOwnPagesOpen) {
    struct Case {
        const char* address;
        WebAddressKind kind;
    };
    // The scheme is matched without regard to case, and a local page may carry a fragment.
    // Starting with web/ is not enough: a path that climbs out with two dots is refused, and so is
    // the bare folder.
    const Case cases[] = {
        {"https://example.org/a?b=c", WebAddressKind::web},
        {"HTTP://example.org/", WebAddressKind::web},
        {"web/index.html", WebAddressKind::localPage},
        {"web/pages/maker.html#team", WebAddressKind::localPage},
        {"file:///etc/passwd", WebAddressKind::refused},
        {"javascript:alert(1)", WebAddressKind::refused},
        {"data:text/html,hi", WebAddressKind::refused},
        {"ftp://example.org/", WebAddressKind::refused},
        {"web/../data/identity.json", WebAddressKind::refused},
        {"images/Exit Button.png", WebAddressKind::refused},
        {"web/", WebAddressKind::refused},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyWebAddress(c.address), c.kind) << c.address;

    const std::size_t before = page().requests().size();
    // A refused address changes the mode but sends no request, so the count must stay as it was.
    WebBrowser(*vc).launchWeb(std::string("file:///etc/passwd"));
    EXPECT_EQ(page().requests().size(), before);
    EXPECT_EQ(vc->currentApp, microapps::Web) << "the mode still opens, so its exit leads home";
    EXPECT_EQ(vc->consoleLines().back(),
              "-> Vantiro Warning: Refused to open file:///etc/passwd: only http, https and the app's own pages "
              "open in the web view!");
}

}  // namespace
}  // namespace vantiro::testing
