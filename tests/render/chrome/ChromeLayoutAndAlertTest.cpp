// The chrome as a whole: frames follow the winning constraints (the
// left-handed layout swaps priorities and the next frame shows it), and an
// alert on screen dims everything under a centred sheet.
#include "LayerProbe.h"

#include "platform/ui/ChromeRoot.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using test::countCovered;
using test::countPixels;
using test::pixelAt;
using test::Rgba;

class ChromeLayoutAndAlertTest : public ::testing::Test {
protected:
    ChromeRoot chrome_;
    ChromeCompositor compositor_{ContentLocator({})};
};

TEST_F(ChromeLayoutAndAlertTest, SwappedConstraintPrioritiesMoveTheCornerButton) {
    auto button = std::make_shared<UIButton>();
    button->setBackgroundColor(Color::red());
    UIView& root = chrome_.rootView();
    root.addSubview(button);
    root.addConstraint(LayoutConstraint::fixedSize(button, LayoutAttribute::width, 64.0f));
    root.addConstraint(LayoutConstraint::fixedSize(button, LayoutAttribute::height, 64.0f));
    root.addConstraint(LayoutConstraint::toSuperview(button, LayoutAttribute::bottom, -53.0f));
    auto normal = LayoutConstraint::toSuperview(button, LayoutAttribute::trailing, -24.0f, layoutPriorityDefaultHigh);
    auto alternative = LayoutConstraint::toSuperview(button, LayoutAttribute::leading, 24.0f, layoutPriorityDefaultLow);
    root.addConstraint(normal);
    root.addConstraint(alternative);

    const PixelRect rightCorner{302, 727, 64, 64}, leftCorner{24, 727, 64, 64};
    const ChromeLayer right = compositor_.compose(chrome_, 1.0f);
    EXPECT_EQ(countCovered(right.pixels, rightCorner), 64 * 64);
    EXPECT_EQ(countCovered(right.pixels, leftCorner), 0);

    // Left-handed: no explicit layout call; the frame's layout pass applies it.
    normal->setPriority(layoutPriorityDefaultLow);
    alternative->setPriority(layoutPriorityDefaultHigh);
    const ChromeLayer left = compositor_.compose(chrome_, 1.0f);
    EXPECT_EQ(countCovered(left.pixels, leftCorner), 64 * 64);
    EXPECT_EQ(countCovered(left.pixels, rightCorner), 0);
}

TEST_F(ChromeLayoutAndAlertTest, AlertDimsTheScreenUnderACentredSheet) {
    auto alert = UIAlertController::make("Switched to Left Hand Mode",
                                         "If you hold this device with your right hand, switch back to right hand mode!");
    alert->addAction({"OK", AlertActionStyle::defaultStyle, {}});
    ASSERT_TRUE(chrome_.alerts().present(alert));

    const ChromeLayer layer = compositor_.compose(chrome_, 2.0f);
    const Rgba corner = pixelAt(layer.pixels, 4, 4);
    EXPECT_NEAR(corner[3], 102, 2);  // 40 % black
    EXPECT_EQ(corner[0], 0);
    const Rgba middle = pixelAt(layer.pixels, 390, 844);
    EXPECT_GT(middle[3], 245);
    EXPECT_GT(middle[0], 200);  // a light sheet

    // Title and message in dark ink, the action in blue, all inside the 270-point sheet.
    const PixelRect sheetColumn{120, 0, 540, 1688};
    EXPECT_GT(countPixels(layer.pixels, sheetColumn, [](const Rgba& p) { return p[3] > 245 && p[0] < 80 && p[2] < 80; }),
              100);
    const auto blue = [](const Rgba& p) { return p[2] > 200 && p[0] < 120; };
    EXPECT_GT(countPixels(layer.pixels, sheetColumn, blue), 20);
    EXPECT_EQ(countPixels(layer.pixels, {0, 0, 110, 1688}, [&corner](const Rgba& p) { return p != corner; }), 0);

    // The action is drawn inside the row a finger is tested against, and nowhere else.
    const Rect row = chrome_.alerts().layout().actionRows.at(0);
    const PixelRect rowPixels{static_cast<int>(row.x * 2.0f), static_cast<int>(row.y * 2.0f),
                              static_cast<int>(row.width * 2.0f), static_cast<int>(row.height * 2.0f)};
    EXPECT_EQ(countPixels(layer.pixels, rowPixels, blue), countPixels(layer.pixels, sheetColumn, blue));

    ASSERT_TRUE(chrome_.alerts().choose("OK"));
    EXPECT_EQ(countCovered(compositor_.compose(chrome_, 2.0f).pixels, {0, 0, 780, 1688}), 0);
}

}  // namespace
}  // namespace vantiro
