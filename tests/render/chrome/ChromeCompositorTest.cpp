// Drawing of single views: where frames land when scaled, visibility and
// opacity, rounded corners and borders, button images from content, label
// text, the info sheet's blur region, the web page, the reused layer.
#include "LayerProbe.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/services/WebView.h"
#include "platform/ui/ChromeRoot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIVisualEffectView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace vantiro {
namespace {

using test::countCovered;
using test::countCoveredOutside;
using test::countPixels;
using test::pixelAt;
using test::Rgba;

// A content root of its own with one tiny opaque green image, "Dot".
class ChromeCompositorTest : public ::testing::Test {
protected:
    // Gives the running test a folder named after it, emptied first so that files left by an
    // interrupted run cannot affect the result. The image is written before the compositor is
    // built on that folder.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("chrome-compositor-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "images");
        Image dot(4, 4);
        // Only green and alpha are written. The tests that expect {0, 255, 0, 255} rely on a new
        // Image starting with its other bytes at zero.
        for (std::size_t i = 0; i < dot.pixels.size(); i += 4) {
            dot.pixels[i + 1] = 255;
            dot.pixels[i + 3] = 255;
        }
        ASSERT_TRUE(writePng(dot, root_ / "images" / "Dot.png"));
        compositor_ = std::make_unique<ChromeCompositor>(ContentLocator({root_}));
    }
    void TearDown() override {
        // The compositor goes before the folder, so it never outlives the content root it was
        // given.
        compositor_.reset();
        std::filesystem::remove_all(root_);
    }

    // Makes a view of type T and attaches it to the given parent, or to the root view when there
    // is none. The returned pointer lets a test go on changing the view after it has joined the
    // tree.
    template <typename T>
    std::shared_ptr<T> add(Rect frame, UIView* parent = nullptr) {
        auto view = std::make_shared<T>(frame);
        (parent != nullptr ? *parent : chrome_.rootView()).addSubview(view);
        return view;
    }

    std::shared_ptr<UIView> addRed(Rect frame) {
        auto view = add<UIView>(frame);
        view->setBackgroundColor(Color::red());
        return view;
    }

    std::filesystem::path root_;
    ChromeRoot chrome_;
    std::unique_ptr<ChromeCompositor> compositor_;
};

TEST_F(ChromeCompositorTest, OpaqueViewLandsExactlyOnItsScaledFrame) {
    addRed({10.0f, 20.0f, 30.0f, 40.0f});
    // The layer measures 390 x 844 at scale 1, and frames grow with it: at scale 3 the view starts
    // at (30, 60) and covers 90 x 120 pixels.
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const ChromeLayer layer = compositor_->compose(chrome_, static_cast<float>(scale));
        ASSERT_EQ(layer.pixels.width, 390 * scale);
        ASSERT_EQ(layer.pixels.height, 844 * scale);
        const PixelRect frame{10 * scale, 20 * scale, 30 * scale, 40 * scale};
        // Counting pixels of the exact colour over the whole area rules out soft edges inside the
        // frame; the next check rules out spill beyond it.
        EXPECT_EQ(countPixels(layer.pixels, frame, [](const Rgba& p) { return p == Rgba{255, 0, 0, 255}; }),
                  frame.width * frame.height);
        EXPECT_EQ(countCoveredOutside(layer.pixels, frame), 0);
        EXPECT_TRUE(layer.blurRegions.empty());
    }
}

TEST_F(ChromeCompositorTest, ChildFramesCountFromTheirParent) {
    auto parent = add<UIView>({100.0f, 200.0f, 50.0f, 50.0f});
    auto child = add<UIView>({5.0f, 6.0f, 10.0f, 10.0f}, parent.get());
    child->setBackgroundColor(Color::red());
    const ChromeLayer layer = compositor_->compose(chrome_, 2.0f);
    // The origins are added before scaling: (100 + 5) * 2 = 210 and (200 + 6) * 2 = 412. Ten
    // points become 20 pixels a side, 400 in all.
    EXPECT_EQ(countCovered(layer.pixels, {210, 412, 20, 20}), 400);
    EXPECT_EQ(countCoveredOutside(layer.pixels, {210, 412, 20, 20}), 0);
}

TEST_F(ChromeCompositorTest, HiddenAndTransparentViewsDrawNothing) {
    struct Case {
        const char* what;
        bool hidden;
        float alpha;
        bool parentHidden;
    };
    for (const Case& c : {Case{"hidden", true, 1.0f, false}, Case{"alpha 0", false, 0.0f, false},
                          Case{"alpha below 0.01", false, 0.005f, false},
                          Case{"hidden parent", false, 1.0f, true}}) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so that views from the case before cannot draw into this
        // one.
        ChromeRoot chrome;
        auto parent = std::make_shared<UIView>(Rect{0.0f, 0.0f, 200.0f, 200.0f});
        parent->setHidden(c.parentHidden);
        chrome.rootView().addSubview(parent);
        auto view = std::make_shared<UIView>(Rect{10.0f, 10.0f, 50.0f, 50.0f});
        view->setBackgroundColor(Color::red());
        view->setHidden(c.hidden);
        view->setAlpha(c.alpha);
        parent->addSubview(view);
        // An effect view has two outputs, its tint in the pixels and its entry in blurRegions.
        // Being hidden or transparent has to suppress both, so both are checked below.
        auto effect = std::make_shared<UIVisualEffectView>(Rect{0.0f, 100.0f, 50.0f, 50.0f});
        effect->setHidden(c.hidden);
        effect->setAlpha(c.alpha);
        parent->addSubview(effect);
        const ChromeLayer layer = compositor_->compose(chrome, 1.0f);
        EXPECT_EQ(countCovered(layer.pixels, {0, 0, layer.pixels.width, layer.pixels.height}), 0);
        EXPECT_TRUE(layer.blurRegions.empty());
    }
}

TEST_F(ChromeCompositorTest, AlphaMultipliesDownTheTree) {
    auto half = addRed({0.0f, 0.0f, 10.0f, 10.0f});
    half->setAlpha(0.5f);
    auto parent = add<UIView>({20.0f, 0.0f, 10.0f, 10.0f});
    parent->setAlpha(0.5f);
    auto quarter = add<UIView>({0.0f, 0.0f, 10.0f, 10.0f}, parent.get());
    quarter->setBackgroundColor(Color::red());
    quarter->setAlpha(0.5f);
    const ChromeLayer layer = compositor_->compose(chrome_, 1.0f);
    const Rgba h = pixelAt(layer.pixels, 5, 5);
    // Half of 255 is 127.5, hence the tolerance of one. Red equals alpha because the layer holds
    // premultiplied colour.
    EXPECT_NEAR(h[3], 128, 1);
    EXPECT_NEAR(h[0], 128, 1);  // premultiplied
    EXPECT_EQ(h[1], 0);
    // Parent and child are both at 0.5, so the child's alpha is 0.25 * 255, about 64. A compositor
    // that ignored the parent would give 128.
    EXPECT_NEAR(pixelAt(layer.pixels, 25, 5)[3], 64, 1);
}

TEST_F(ChromeCompositorTest, CornerRadiusLeavesTheCornerTransparentAndTheEdgesFull) {
    auto view = addRed({100.0f, 100.0f, 100.0f, 60.0f});
    view->setCornerRadius(20.0f);
    const ChromeLayer layer = compositor_->compose(chrome_, 2.0f);
    // At scale 2 the view covers x 200 to 399 and y 200 to 319, so these are its four outermost
    // corner pixels, which lie outside the 40-pixel arcs.
    for (const auto& [x, y] : {std::pair{200, 200}, std::pair{399, 200}, std::pair{200, 319}, std::pair{399, 319}}) {
        EXPECT_EQ(pixelAt(layer.pixels, x, y)[3], 0) << x << "," << y;
    }
    EXPECT_EQ(pixelAt(layer.pixels, 300, 200)[3], 255);  // top edge, middle
    EXPECT_EQ(pixelAt(layer.pixels, 200, 260)[3], 255);  // left edge, middle
    // Anti-aliased: somewhere along the arc a pixel is partly covered.
    EXPECT_GT(countPixels(layer.pixels, {200, 200, 40, 40}, [](const Rgba& p) { return p[3] > 0 && p[3] < 255; }), 0);
}

TEST_F(ChromeCompositorTest, BorderIsARingOverTheBackground) {
    auto view = add<UIView>({50.0f, 50.0f, 40.0f, 40.0f});
    view->layer().borderWidth = 2.0f;
    view->layer().borderColor = Color::white();
    const ChromeLayer layer = compositor_->compose(chrome_, 1.0f);
    // The two-point border lies inside the frame, on columns 50 and 51. Column 52 is already the
    // interior, which stays transparent as the view has no background colour.
    EXPECT_EQ(pixelAt(layer.pixels, 50, 70), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(layer.pixels, 51, 70), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(layer.pixels, 52, 70)[3], 0);
    EXPECT_EQ(pixelAt(layer.pixels, 70, 70)[3], 0);
    EXPECT_EQ(countCoveredOutside(layer.pixels, {50, 50, 40, 40}), 0);

    view->layer().borderColor.reset();  // "no border colour": nothing drawn
    EXPECT_EQ(countCovered(compositor_->compose(chrome_, 1.0f).pixels, {0, 0, 390, 844}), 0);
}

TEST_F(ChromeCompositorTest, ButtonImageIsAspectFitInsideTheButton) {
    // 40 x 20 points: the square image becomes 20 x 20, centred.
    for (const char* name : {"Dot", "Dot.png"}) {
        SCOPED_TRACE(name);
        ChromeRoot chrome;
        auto button = std::make_shared<UIButton>(Rect{100.0f, 100.0f, 40.0f, 20.0f});
        button->setBackgroundImage(std::string(name));
        chrome.rootView().addSubview(button);
        const ChromeLayer layer = compositor_->compose(chrome, 2.0f);
        const PixelRect fitted{220, 200, 40, 40};
        // At scale 2 the button is 80 x 40 pixels from (200, 200). The square image is limited by
        // the height to 40 x 40, and half of the spare 40 pixels puts its left edge at 220.
        EXPECT_EQ(countPixels(layer.pixels, fitted, [](const Rgba& p) { return p == Rgba{0, 255, 0, 255}; }),
                  40 * 40);
        EXPECT_EQ(countCoveredOutside(layer.pixels, fitted), 0);
    }
}

TEST_F(ChromeCompositorTest, DecodedPictureIsDrawnFittedInsteadOfTheNamedImage) {
    // A 4 x 1 picture, left half blue and right half translucent red, on a 40 x 40-point button.
    auto picture = std::make_shared<Image>(4, 1);
    // These bytes are straight RGBA, not premultiplied: the translucent red goes in as {255, 0, 0,
    // 128} and has to come out as {128, 0, 0, 128}.
    const std::uint8_t pixels[] = {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 128, 255, 0, 0, 128};
    std::copy(std::begin(pixels), std::end(pixels), picture->pixels.begin());
    auto button = add<UIButton>({100.0f, 100.0f, 40.0f, 40.0f});
    button->setBackgroundImage(std::string("Dot"));
    button->setDecodedBackgroundImage(picture);
    const ChromeLayer layer = compositor_->compose(chrome_, 1.0f);
    // Fitted: 40 x 10 pixels centred vertically; the named green dot is not drawn.
    const PixelRect fitted{100, 115, 40, 10};
    // Width is the limit here: 4 x 1 scaled by ten is 40 x 10, and (40 - 10) / 2 = 15 rows stay
    // free above it, so it starts at row 115.
    EXPECT_EQ(countCoveredOutside(layer.pixels, fitted), 0);
    EXPECT_EQ(countPixels(layer.pixels, fitted, [](const Rgba& p) { return p[1] > 0; }), 0);
    EXPECT_EQ(pixelAt(layer.pixels, 100, 120), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(layer.pixels, 139, 120), (Rgba{128, 0, 0, 128})) << "premultiplied like the rest of the layer";

    // A new picture at the same size is drawn, not the cached copy of the old one.
    auto green = std::make_shared<Image>(4, 1);
    for (std::size_t i = 0; i < green->pixels.size(); i += 4) {
        green->pixels[i + 1] = 255;
        green->pixels[i + 3] = 255;
    }
    button->setDecodedBackgroundImage(green);
    EXPECT_EQ(pixelAt(compositor_->compose(chrome_, 1.0f).pixels, 102, 120), (Rgba{0, 255, 0, 255}));

    // Without the picture the named image is back.
    button->setDecodedBackgroundImage(nullptr);
    // The named image is square and fills the whole button, so its centre pixel is green again.
    EXPECT_EQ(pixelAt(compositor_->compose(chrome_, 1.0f).pixels, 120, 120), (Rgba{0, 255, 0, 255}));
}

TEST_F(ChromeCompositorTest, MissingImageDrawsNothingAndIsReportedOnce) {
    ScopedPlatformLogCapture log;
    auto button = add<UIButton>({0.0f, 0.0f, 50.0f, 50.0f});
    button->setBackgroundImage(std::string("No Such Image"));
    // Several frames are needed: the button asks for the missing image in each one, so a single
    // report shows that the failure is remembered between frames.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(countCovered(compositor_->compose(chrome_, 1.0f).pixels, {0, 0, 390, 844}), 0);
    }
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.find("No Such Image") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(ChromeCompositorTest, LabelTextInksOnlyInsideItsFrame) {
    auto label = add<UILabel>({50.0f, 100.0f, 120.0f, 24.0f});
    label->setTextColor(Color::black());
    label->setFont(Font{"System", 17.0f, false});
    // Far longer than the frame: the line is cut, never drawn past the edge.
    label->setText("Developer View On and a good deal more text\u2026");
    const ChromeLayer layer = compositor_->compose(chrome_, 2.0f);
    const PixelRect frame{100, 200, 240, 48};
    // Counts only solid, dark pixels, so that faint anti-aliased fringes do not pass for text.
    const int dark = countPixels(layer.pixels, frame, [](const Rgba& p) { return p[3] > 128 && p[0] < 60; });
    EXPECT_GT(dark, 200);
    EXPECT_EQ(countCoveredOutside(layer.pixels, frame), 0);

    // Taking the text away must also remove the ink drawn for it before.
    label->setText(std::nullopt);
    EXPECT_EQ(countCovered(compositor_->compose(chrome_, 2.0f).pixels, frame), 0);
}

TEST_F(ChromeCompositorTest, LabelAlignmentMovesTheInk) {
    auto label = add<UILabel>({0.0f, 0.0f, 300.0f, 30.0f});
    label->setText("Menu");
    label->setTextColor(Color::white());
    // Renders afresh on every call, so it sees the alignment set just before. At scale 1 the
    // 300-point label splits into three columns of 100 pixels.
    auto inkInThird = [&](int third) {
        const ChromeLayer& layer = compositor_->render(chrome_, 1.0f);
        return countCovered(layer.pixels, {third * 100, 0, 100, 30});
    };
    // For this text natural alignment starts at the left, so the short word leaves the last third
    // empty.
    label->setTextAlignment(TextAlignment::natural);
    EXPECT_GT(inkInThird(0), 0);
    EXPECT_EQ(inkInThird(2), 0);
    label->setTextAlignment(TextAlignment::center);
    EXPECT_EQ(inkInThird(0), 0);
    EXPECT_GT(inkInThird(1), 0);
    label->setTextAlignment(TextAlignment::right);
    EXPECT_EQ(inkInThird(0), 0);
    EXPECT_GT(inkInThird(2), 0);
}

TEST_F(ChromeCompositorTest, TallButtonTitleWrapsIntoSeveralLines) {
    // The tutorial banner: a long title in a tall button.
    auto banner = add<UIButton>({25.0f, 130.0f, 340.0f, 110.0f});
    banner->setTitle("Tap the bookbag in the corner to open your art supplies and pick a brush to paint with");
    const ChromeLayer layer = compositor_->compose(chrome_, 1.0f);
    int inkRows = 0;
    // Counts the pixel rows that hold any ink, which measures the height of the text without
    // depending on where the lines break.
    for (int y = 130; y < 240; ++y) inkRows += countCovered(layer.pixels, {25, y, 340, 1}) > 0 ? 1 : 0;
    EXPECT_GT(inkRows, 35);  // more than one 17-point line
    EXPECT_EQ(countCoveredOutside(layer.pixels, {25, 130, 340, 110}), 0);
}

TEST_F(ChromeCompositorTest, TextViewStartsAtItsTop) {
    auto sheet = add<UITextView>({20.0f, 300.0f, 300.0f, 200.0f});
    sheet->setTextColor(Color::white());
    sheet->setText("First line\nSecond line");
    const ChromeLayer layer = compositor_->compose(chrome_, 1.0f);
    EXPECT_GT(countCovered(layer.pixels, {20, 300, 300, 60}), 0);
    // Both lines have to fit in the top 60 of the 200 rows. Text centred vertically, as a label
    // might have it, would fall around row 400 and fail here.
    EXPECT_EQ(countCovered(layer.pixels, {20, 360, 300, 140}), 0);
}

TEST_F(ChromeCompositorTest, VisualEffectViewRecordsItsBlurRegionAndDrawsItsTint) {
    auto sheet = add<UIVisualEffectView>({10.0f, 600.0f, 370.0f, 320.0f});  // runs off the bottom
    sheet->setCornerRadius(12.0f);
    const ChromeLayer layer = compositor_->compose(chrome_, 2.0f);
    ASSERT_EQ(layer.blurRegions.size(), 1u);
    const PixelRect r = layer.blurRegions[0];
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 1200);
    EXPECT_EQ(r.width, 740);
    // The sheet reaches from 600 to 920 points but the layer ends at 844. At scale 2 that is row
    // 1688, leaving 488 of the 640 rows.
    EXPECT_EQ(r.height, 1688 - 1200);  // clipped to the layer
    // A point well inside the sheet, away from its rounded corners. The bounds ask for a tint that
    // is visible yet still translucent.
    const Rgba tint = pixelAt(layer.pixels, 400, 1400);
    EXPECT_GT(tint[3], 50);
    EXPECT_LT(tint[3], 200);
}

TEST_F(ChromeCompositorTest, ChromeBeneathAVisualEffectViewIsSoftened) {
    addRed({100.0f, 100.0f, 20.0f, 20.0f});
    auto sheet = add<UIVisualEffectView>({50.0f, 110.0f, 200.0f, 100.0f});  // covers the red square's lower half
    sheet->setBlurStyle(BlurStyle::light);
    const ChromeLayer layer = compositor_->compose(chrome_, 1.0f);
    // Above the sheet the edge stays sharp; under it red has spread past the square's side.
    EXPECT_EQ(pixelAt(layer.pixels, 97, 105)[3], 0);
    // Column 97 is three pixels left of the square, and row 115 is under the sheet, which starts
    // at row 110. The sheet's own tint colours this pixel too, so red is compared with green
    // instead of with zero.
    EXPECT_GT(pixelAt(layer.pixels, 97, 115)[0], pixelAt(layer.pixels, 97, 115)[1] + 10);
    // Inside the square but under the sheet, the red is no longer at full strength.
    EXPECT_LT(pixelAt(layer.pixels, 110, 115)[0], 250);
}

TEST_F(ChromeCompositorTest, WebViewFrameShowsAWhitePageWithItsAddress) {
    auto frame = add<UIView>({16.0f, 120.0f, 358.0f, 560.0f});
    // setWebPage() below receives the page alone, so nothing else in this test ties the page to
    // this view. Keep the name when changing the test.
    frame->setName("webView");
    frame->setBackgroundColor(Color::white());
    RecordingWebView page;
    compositor_->setWebPage(&page);
    // Counts dark pixels in the top 36 rows of the frame, where the address is expected. The
    // background is white, so anything dark there is ink.
    auto darkInBar = [&]() {
        const ChromeLayer& layer = compositor_->render(chrome_, 1.0f);
        return countPixels(layer.pixels, {16, 120, 358, 36}, [](const Rgba& p) { return p[0] < 160; });
    };
    EXPECT_EQ(darkInBar(), 0);  // nothing loaded yet: a blank page
    page.loadRequest("https://example.org/home");
    EXPECT_GT(darkInBar(), 20);
    const ChromeLayer& layer = compositor_->render(chrome_, 1.0f);
    // A pixel far below the address, still within the frame: the body of the page stays white
    // after loading.
    EXPECT_EQ(pixelAt(layer.pixels, 195, 600), (Rgba{255, 255, 255, 255}));
    // The page is a local of this test while the compositor lives until TearDown(), so the pointer
    // is withdrawn before the page is destroyed.
    compositor_->setWebPage(nullptr);
}

TEST_F(ChromeCompositorTest, LayerIsReusedAndClearedBetweenFrames) {
    auto view = addRed({0.0f, 0.0f, 20.0f, 20.0f});
    const ChromeLayer& first = compositor_->render(chrome_, 1.0f);
    // The address is noted before the second render, because render() returns a reference to a
    // layer that it reuses.
    const std::uint8_t* buffer = first.pixels.pixels.data();
    view->setHidden(true);
    const ChromeLayer& second = compositor_->render(chrome_, 1.0f);
    EXPECT_EQ(second.pixels.pixels.data(), buffer);
    // Reuse must not let the last frame show through: with the view now hidden, the red pixels
    // drawn before have to be gone.
    EXPECT_EQ(countCovered(second.pixels, {0, 0, 390, 844}), 0);
}

TEST_F(ChromeCompositorTest, UnusableScaleGivesAnEmptyLayer) {
    addRed({0.0f, 0.0f, 20.0f, 20.0f});
    // Zero, negative and NaN scales give no usable size, while 100 would ask for a layer of 39000
    // x 84400 pixels.
    for (const float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 100.0f}) {
        // A new capture for each scale, so that every one has to log its own message and cannot
        // pass on an earlier one.
        ScopedPlatformLogCapture log;
        const ChromeLayer layer = compositor_->compose(chrome_, scale);
        EXPECT_TRUE(layer.pixels.empty());
        EXPECT_TRUE(log.contains("ChromeCompositor::render()"));
    }
}

}  // namespace
}  // namespace vantiro
