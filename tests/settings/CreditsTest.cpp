// The credits: the product page with its sticky note and one review prompt
// a run, the maker page and back, and the two web pages: the product's
// makes Web current (its exit goes Home), the maker's shows while Credits
// stays current and closes onto the maker's note.
#include "ControllerFixture.h"

#include "platform/services/StoreReview.h"
#include "platform/services/WebView.h"

namespace vantiro::testing {
namespace {

class CreditsTest : public ControllerFixture {
protected:
    // Each test starts inside Credits with its product page showing, and that first entry has
    // already made one review request. The counts below build on it.
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        markTutorialsComplete();
        enterCredits();
    }
    void enterCredits() {
        ASSERT_TRUE(vc->launch(microapps::Credits));
        drain();
    }
    // The cast is to a reference, so a service of another type throws std::bad_cast instead of
    // yielding a null pointer.
    std::size_t reviews() { return dynamic_cast<RecordingStoreReview&>(*platform->services().storeReview).requestCount(); }
    RecordingWebView& page() { return dynamic_cast<RecordingWebView&>(*platform->services().webView); }
    std::string infoText() { return vc->infoTextView->text(); }
    std::optional<std::string> infoTitle() { return vc->infoLabelButton->currentTitle(); }
};

TEST_F(CreditsTest, TheProductPageAsksForAReviewOnceARunAndTheRateButtonEveryTime) {
    EXPECT_EQ(infoTitle(), "Zendrack");
    // rfind with position 0 can match only at the very start, which makes this a prefix check; the
    // text after it is free to vary.
    EXPECT_EQ(infoText().rfind("Zendrack was built using Vantiro 5", 0), 0u);
    EXPECT_NE(infoText().find("1000+ active UFO's"), std::string::npos);
    EXPECT_NE(infoText().find("influenced by the art and the environment you create"), std::string::npos);
    EXPECT_FALSE(vc->blurredInfoView->isHidden());
    ASSERT_TRUE(vc->art.temporaryDecoration.model);
    EXPECT_TRUE(vc->art.temporaryDecoration.model->parent());
    EXPECT_EQ(reviews(), 1u);
    EXPECT_TRUE(vc->requestedReview);

    vc->exitButtonTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    // Leaving detaches the note from the scene but keeps the model set, and this line relies on
    // that when it dereferences it.
    EXPECT_FALSE(vc->art.temporaryDecoration.model->parent());
    enterCredits();
    EXPECT_EQ(reviews(), 1u) << "once a run";
    // The button ignores the once-a-run rule: one request from the first entry plus two taps gives
    // three.
    vc->infoRightButtonTapped();
    vc->infoRightButtonTapped();
    EXPECT_EQ(reviews(), 3u);
}

TEST_F(CreditsTest, TheMakerPageAndBackShowAFreshStickyNoteAndTheProductText) {
    const std::string productText = infoText();
    // Keeps hold of the first note, so the test can still ask for its parent once the model points
    // to another node.
    const NodePtr note = vc->art.temporaryDecoration.model;
    vc->infoLeftButtonTapped();
    EXPECT_TRUE(vc->showKRV);
    EXPECT_EQ(infoText(), vc->creditsTexts.makerNote);
    EXPECT_EQ(infoTitle(), "The Vantiro Makers");
    EXPECT_EQ(vc->infoLeftButton->currentBackgroundImage(), "Previous Button");
    EXPECT_FALSE(note->parent());
    ASSERT_TRUE(vc->art.temporaryDecoration.model);
    EXPECT_NE(vc->art.temporaryDecoration.model, note);
    EXPECT_TRUE(vc->gestureSwitches().at("pan"));

    vc->infoLeftButtonTapped();
    EXPECT_FALSE(vc->showKRV);
    EXPECT_EQ(infoText(), productText);
    EXPECT_EQ(vc->infoLeftButton->currentBackgroundImage(), "Vantiro Settings (Buttonless)");
    ASSERT_TRUE(vc->art.temporaryDecoration.model);
    EXPECT_NE(vc->art.temporaryDecoration.model, note) << "a fresh sticky note";
    EXPECT_TRUE(vc->art.temporaryDecoration.model->parent());
    EXPECT_EQ(vc->consoleLines().back(), "") << "the welcome banner ends with an empty line";
    // Returning from the maker page shows the product page again, yet this counts as the same run
    // and adds no request.
    EXPECT_EQ(reviews(), 1u);
}

TEST_F(CreditsTest, TheProductsPageMakesWebCurrentSoItsExitGoesHome) {
    // The same button opens either web page: the product's while showKRV is false, as here, and
    // the maker's once infoLeftButtonTapped() has set it.
    vc->infoLabelButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Web);
    EXPECT_EQ(page().currentUrl(), vc->creditsTexts.productPage);
    EXPECT_FALSE(vc->webView->isHidden());
    EXPECT_FALSE(vc->art.temporaryDecoration.model->parent());
    vc->exitButtonTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_TRUE(vc->webView->isHidden());
}

TEST_F(CreditsTest, TheMakersPageShowsWhileCreditsStaysCurrentAndClosesOntoTheMakersNote) {
    vc->infoLeftButtonTapped();
    vc->infoLabelButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Credits);
    // Credits stays in currentApp while lastApp holds Web, unlike the product's page, which
    // changes currentApp itself. This is why the exit below lands in Credits and not in Home.
    EXPECT_EQ(vc->lastApp, microapps::Web);
    EXPECT_EQ(page().currentUrl(), vc->creditsTexts.makerPage);
    EXPECT_FALSE(vc->webView->isHidden());

    vc->exitButtonTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::Credits);
    EXPECT_TRUE(vc->webView->isHidden());
    EXPECT_FALSE(page().isShown());
    EXPECT_EQ(infoText(), vc->creditsTexts.makerNote);
    EXPECT_EQ(infoTitle(), "The Vantiro Makers");

    // Going back to the product page with the page open closes it, so the exit leaves.
    vc->infoLabelButtonTapped();
    vc->infoLeftButtonTapped();
    EXPECT_FALSE(vc->showKRV);
    // A single tap must reach Home. With the page still open, the exit would only close it and
    // leave Credits current, as it did above.
    vc->exitButtonTapped();
    drain();
    EXPECT_EQ(vc->currentApp, microapps::Home);
}

}  // namespace
}  // namespace vantiro::testing
