// Map: small makers for elements and constraints, then the builder in the
// order the elements stack (labels, top buttons, centre, menus and corner
// buttons, main button, info sheet last so it covers the rest).
#include "ui/MainInterface.h"

#include "platform/ui/ChromeRoot.h"

namespace vantiro {

namespace {

using M = MainInterfaceMetrics;
using A = LayoutAttribute;

// Builds the whole chrome under the root view and returns references to the elements and to the
// constraints that may be moved later. The makers create an element, name it and add it to its
// parent; the constraint helpers build a constraint, add it to the root and hand it back. The
// build order matters twice: it sets the stacking, and an element must exist before another can be
// pinned to it. A single layout pass at the end settles the positions.
template <typename T>
std::shared_ptr<T> make(UIView& parent, const char* name) {
    auto element = std::make_shared<T>();
    element->setName(name);
    parent.addSubview(element);
    return element;
}

// Passing std::nullopt creates the button without a picture.
ButtonRef makeButton(UIView& parent, const char* name, std::optional<std::string> image) {
    auto button = make<UIButton>(parent, name);
    button->setBackgroundImage(std::move(image));
    return button;
}

// Constraints live on the root so one layout pass settles them all.
ConstraintRef pin(UIView& root, const ViewRef& item, A attribute, float constant,
                  float priority = layoutPriorityRequired) {
    auto c = LayoutConstraint::toSuperview(item, attribute, constant, priority);
    root.addConstraint(c);
    return c;
}

// The item's edge is placed at the reference's edge plus the constant, with y growing downwards. A
// menu whose bottom is pinned to a button's top with a negative constant therefore floats above
// that button.
ConstraintRef pinTo(UIView& root, const ViewRef& item, A attribute, const ViewRef& reference, A referenceAttribute,
                    float constant, float priority = layoutPriorityRequired) {
    auto c = LayoutConstraint::toView(item, attribute, reference, referenceAttribute, constant, priority);
    root.addConstraint(c);
    return c;
}

// The constraint is returned for callers that resize the item later. Here only the option button's
// width is kept; sizeBoth drops the references, and the root goes on holding the constraints.
ConstraintRef size(UIView& root, const ViewRef& item, A attribute, float constant) {
    auto c = LayoutConstraint::fixedSize(item, attribute, constant);
    root.addConstraint(c);
    return c;
}

void sizeBoth(UIView& root, const ViewRef& item, float width, float height) {
    size(root, item, A::width, width);
    size(root, item, A::height, height);
}

LabelRef makeLabel(UIView& parent, const char* name, float fontSize, bool bold) {
    auto label = make<UILabel>(parent, name);
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::center);
    label->setFont(Font{"System", fontSize, bold});
    return label;
}

// A four-item menu above a corner button; items from top (one) to bottom (four).
ViewRef makeMenu(UIView& root, const char* name, const ButtonRef& cornerButton,
                 std::array<ButtonRef*, 4> items, std::array<const char*, 4> names,
                 std::array<const char*, 4> images) {
    auto menu = make<UIView>(root, name);
    // Four items have three gaps between them. With a size of 50 and a spacing of 10, say, the
    // height is 4 * 50 + 3 * 10 = 230, and the loop puts the items at y 0, 60, 120 and 180, so the
    // last one ends exactly at 230.
    const float height = 4.0f * M::menuItemSize + 3.0f * M::menuItemSpacing;
    sizeBoth(root, menu, M::menuItemSize, height);
    pinTo(root, menu, A::centerX, cornerButton, A::centerX, 0.0f);
    pinTo(root, menu, A::bottom, cornerButton, A::top, -M::menuItemSpacing);
    // One index walks the fields, names and images together, so the three lists must be in the
    // same order. Each new button is written straight into the outlet field that the caller passed
    // by address.
    for (std::size_t i = 0; i < 4; ++i) {
        *items[i] = makeButton(*menu, names[i], std::string(images[i]));
        const float y = static_cast<float>(i) * (M::menuItemSize + M::menuItemSpacing);
        (*items[i])->setFrame({0.0f, y, M::menuItemSize, M::menuItemSize});
    }
    menu->setHidden(true);
    return menu;
}

}  // namespace

InterfaceOutlets buildMainInterface(ChromeRoot& chrome) {
    UIView& root = chrome.rootView();
    InterfaceOutlets o;

    // --- the panels behind everything else ---
    o.webView = make<UIView>(root, "webView");
    o.webView->setUserInteractionEnabled(true);  // a page takes its own touches
    o.webView->setBackgroundColor(Color::white());
    sizeBoth(root, o.webView, 358.0f, 560.0f);
    pin(root, o.webView, A::centerX, 0.0f);
    pin(root, o.webView, A::top, 120.0f);
    o.webView->setHidden(true);

    o.dynamicView = make<UIView>(root, "dynamicView");
    o.dynamicView->setBackgroundColor(Color{0.0f, 0.0f, 0.0f, 0.5f});
    sizeBoth(root, o.dynamicView, 340.0f, 200.0f);
    pin(root, o.dynamicView, A::centerX, 0.0f);
    pin(root, o.dynamicView, A::centerY, 0.0f);
    o.dynamicView->setHidden(true);

    // --- labels at the top ---
    o.statusLabel = makeLabel(root, "statusLabel", 24.0f, true);
    sizeBoth(root, o.statusLabel, 300.0f, 32.0f);
    pin(root, o.statusLabel, A::centerX, 0.0f);
    pin(root, o.statusLabel, A::top, 60.0f);

    o.tipsLabel = makeLabel(root, "tipsLabel", 17.0f, false);
    // This replaces the centring that makeLabel gives each label.
    o.tipsLabel->setTextAlignment(TextAlignment::natural);
    sizeBoth(root, o.tipsLabel, 240.0f, 24.0f);
    // One: the side it hugs; Two: how far in from that side.
    o.tipsLabelConstraintOne = pin(root, o.tipsLabel, A::leading, M::sideInset, layoutPriorityDefaultHigh);
    o.tipsLabelAltConstraintOne = pin(root, o.tipsLabel, A::trailing, -M::sideInset, layoutPriorityDefaultLow);
    // The status label ends at 60 + 32 = 92, so this label runs from 96 to 120, just where the web
    // view begins. The alternative uses the same constant, so exchanging the priorities of this
    // pair does not move the label.
    o.tipsLabelConstraintTwo = pinTo(root, o.tipsLabel, A::top, o.statusLabel, A::bottom, 4.0f,
                                     layoutPriorityDefaultHigh);
    o.tipsLabelAltConstraintTwo = pinTo(root, o.tipsLabel, A::top, o.statusLabel, A::bottom, 4.0f,
                                        layoutPriorityDefaultLow);

    // --- exit and option buttons at the top corners ---
    o.exitButton = makeButton(root, "exitButton", std::string("Exit Button"));
    sizeBoth(root, o.exitButton, M::topButtonSize, M::topButtonSize);
    // The same pairing by priority as for the tips label, mirrored by the option button: exit
    // starts on the leading side, option on the trailing side. Both pairs have to be switched
    // together, or the two buttons land in one corner.
    o.exitButtonConstraint = pin(root, o.exitButton, A::leading, 20.0f, layoutPriorityDefaultHigh);
    o.exitButtonAltConstraint = pin(root, o.exitButton, A::trailing, -20.0f, layoutPriorityDefaultLow);
    o.exitButtonTopConstraint = pin(root, o.exitButton, A::top, 25.0f);
    o.exitButton->setHidden(true);

    o.optionButton = makeButton(root, "optionButton", std::nullopt);
    size(root, o.optionButton, A::height, M::topButtonSize);
    // Width and height are set separately because only the width constraint is kept for later
    // changes.
    o.optionButtonWidthConstraint = size(root, o.optionButton, A::width, M::topButtonSize);
    o.optionButtonConstraint = pin(root, o.optionButton, A::trailing, -20.0f, layoutPriorityDefaultHigh);
    o.optionButtonAltConstraint = pin(root, o.optionButton, A::leading, 20.0f, layoutPriorityDefaultLow);
    o.optionButtonTopConstraint = pin(root, o.optionButton, A::top, 25.0f);
    o.optionButton->setHidden(true);

    // --- the tutorial banner under the labels, the screen-centre pair ---
    o.tutorialButton = makeButton(root, "tutorialButton", std::nullopt);
    sizeBoth(root, o.tutorialButton, 340.0f, 110.0f);
    pin(root, o.tutorialButton, A::centerX, 0.0f);
    // The banner covers 130 to 240, which leaves 10 points below the tips label.
    pin(root, o.tutorialButton, A::top, 130.0f);
    o.tutorialButton->setHidden(true);

    o.screenCenterLeftButton = makeButton(root, "screenCenterLeftButton", std::nullopt);
    sizeBoth(root, o.screenCenterLeftButton, 120.0f, 120.0f);
    // The offset counts from the middle of the screen. At 120 wide this button spans -140 to -20
    // and its partner 20 to 140, so 40 points stay free between them.
    pin(root, o.screenCenterLeftButton, A::centerX, -80.0f);
    pin(root, o.screenCenterLeftButton, A::centerY, 0.0f);
    o.screenCenterLeftButton->setHidden(true);

    o.screenCenterRightButton = makeButton(root, "screenCenterRightButton", std::nullopt);
    sizeBoth(root, o.screenCenterRightButton, 120.0f, 120.0f);
    pin(root, o.screenCenterRightButton, A::centerX, 80.0f);
    pin(root, o.screenCenterRightButton, A::centerY, 0.0f);
    o.screenCenterRightButton->setHidden(true);

    // --- corner buttons and their menus ---
    o.leftButton = makeButton(root, "leftButton", std::string("Vantiro Bookbag Button"));
    sizeBoth(root, o.leftButton, M::cornerButtonSize, M::cornerButtonSize);
    // The bottom edge sits 13 points higher than that of the main button, which uses the bottom
    // inset alone.
    pin(root, o.leftButton, A::bottom, -M::bottomInset - 13.0f);
    o.leftButtonConstraint = pin(root, o.leftButton, A::leading, M::sideInset, layoutPriorityDefaultHigh);
    o.leftButtonAltConstraint = pin(root, o.leftButton, A::trailing, -M::sideInset, layoutPriorityDefaultLow);

    o.rightButton = makeButton(root, "rightButton", std::string("Vantiro Settings Button"));
    sizeBoth(root, o.rightButton, M::cornerButtonSize, M::cornerButtonSize);
    pin(root, o.rightButton, A::bottom, -M::bottomInset - 13.0f);
    o.rightButtonConstraint = pin(root, o.rightButton, A::trailing, -M::sideInset, layoutPriorityDefaultHigh);
    o.rightButtonAltConstraint = pin(root, o.rightButton, A::leading, M::sideInset, layoutPriorityDefaultLow);

    // The menu is pinned to its corner button, so it follows when that button changes sides and
    // needs no alternative constraint of its own. The button must already have been built.
    o.bookbagView = makeMenu(root, "bookbagView", o.leftButton,
                             {&o.leftMenuItemOne, &o.leftMenuItemTwo, &o.leftMenuItemThree, &o.leftMenuItemFour},
                             {"leftMenuItemOne", "leftMenuItemTwo", "leftMenuItemThree", "leftMenuItemFour"},
                             {"Home Button", "3D Stickers Button", "3D Decorations Button", "3D Brush Button"});
    o.settingsView = makeMenu(root, "settingsView", o.rightButton,
                              {&o.rightMenuItemOne, &o.rightMenuItemTwo, &o.rightMenuItemThree, &o.rightMenuItemFour},
                              {"rightMenuItemOne", "rightMenuItemTwo", "rightMenuItemThree", "rightMenuItemFour"},
                              {"VR Walk Button", "Debug Button", "Flash On Button", "Reset Button"});
    // This item is hidden on its own, apart from its menu, so showing the menu does not bring it
    // back. The item frames are fixed, so its slot at the top stays empty.
    o.rightMenuItemOne->setHidden(true);

    // --- the main button at the bottom centre ---
    o.mainButton = makeButton(root, "mainButton", std::string("Vantiro Main Button"));
    sizeBoth(root, o.mainButton, M::mainButtonSize, M::mainButtonSize);
    pin(root, o.mainButton, A::centerX, 0.0f);
    pin(root, o.mainButton, A::bottom, -M::bottomInset);

    // --- the info sheet along the bottom: a bar of three buttons over its text ---
    o.blurredInfoView = make<UIVisualEffectView>(root, "blurredInfoView");
    sizeBoth(root, o.blurredInfoView, 370.0f, M::infoSheetHeight);
    pin(root, o.blurredInfoView, A::centerX, 0.0f);
    // The sheet's bottom edge sits `constant` points from the screen's bottom
    // edge: 20 while shown, minus its height while hidden.
    o.blurredInfoViewBottomConstraint = LayoutConstraint::superviewToItem(o.blurredInfoView, A::bottom, 20.0f);
    // The constraint is added by hand because pin measures from the item to its parent, where
    // moving up takes a negative constant. In this reversed order a positive one lifts the sheet:
    // 20 leaves a gap below it, and for a sheet 300 high, -300 puts its top edge at the bottom of
    // the screen.
    root.addConstraint(o.blurredInfoViewBottomConstraint);

    o.infoBar = make<UIView>(*o.blurredInfoView, "infoBar");
    // The bar and its contents use frames relative to their parent, so they move with the sheet.
    // The width adds up as 10 + 350 + 10 = 370.
    o.infoBar->setFrame({10.0f, 10.0f, 350.0f, 56.0f});
    o.infoLeftButton = makeButton(*o.infoBar, "infoLeftButton", std::nullopt);
    o.infoLeftButton->setFrame({0.0f, 0.0f, 56.0f, 56.0f});
    o.infoLabelButton = makeButton(*o.infoBar, "infoLabelButton", std::nullopt);
    // The three buttons fill the bar with gaps of 10: 56 + 10 = 66, 66 + 218 + 10 = 294 and 294 +
    // 56 = 350. A change to one width means shifting the others.
    o.infoLabelButton->setFrame({66.0f, 0.0f, 218.0f, 56.0f});
    o.infoRightButton = makeButton(*o.infoBar, "infoRightButton", std::nullopt);
    o.infoRightButton->setFrame({294.0f, 0.0f, 56.0f, 56.0f});

    o.infoTextView = make<UITextView>(*o.blurredInfoView, "infoTextView");
    // The text starts 10 points below the bar, at 10 + 56 + 10 = 76. The 92 taken from the height
    // is that 76 plus a margin of 16 at the bottom, equal to the margins at the sides.
    o.infoTextView->setFrame({16.0f, 76.0f, 338.0f, M::infoSheetHeight - 92.0f});
    o.infoTextView->setTextColor(Color::white());
    o.infoTextView->setFont(Font{"System", 15.0f, false});

    // This comes after the last constraint so that the caller receives elements whose frames are
    // already worked out.
    root.layoutIfNeeded();
    return o;
}

}  // namespace vantiro
