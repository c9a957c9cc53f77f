// The fixed panel: stock views that return an element to its resting look,
// the menu labels, the tool sub-panels (assistant editor), the info sheet
// and the left-handed layout.
#include "core/ViewController.h"

#include "agents/Safari.h"

#include "platform/Platform.h"
#include "platform/ui/UIAlertController.h"

namespace vantiro {

namespace {

// Keeps the panel's look in step with the mode: it resets buttons to stock images, turns the left
// menu into a tool's sub-panel and back, slides the info sheet, and swaps the layout for the other
// hand. Opening and closing a sub-panel both choose their branch by currentApp and share
// assistantEditorOpen, so a panel must be closed while its own mode is still current. Sheet and
// hand changes write constraints first and then lay out the root view inside one animation block.
// The element references must be set before any of these methods run, because they are
// dereferenced without a check.
void resetBorder(UIButton& button) {
    button.layer().borderWidth = 0.0f;
    button.layer().borderColor.reset();
    button.layer().cornerRadius = 0.0f;
}

// Border, image, shown, opaque: the corner and main buttons at rest.
void cornerStockView(UIButton& button, const char* image) {
    resetBorder(button);
    button.setBackgroundImage(std::string(image));
    button.setHidden(false);
    button.setAlpha(1.0f);
}

// Menu items keep their alpha.
void menuItemStockView(UIButton& button, const char* image) {
    resetBorder(button);
    button.setBackgroundImage(std::string(image));
    button.setHidden(false);
}

// The centre is given in the coordinates of the label's parent, the menu item, once
// attachMenuLabels has added it there. With an item 56 points wide, its own centre is at x = 28,
// so x = 155 puts the label 127 points to the right and x = -105 puts it 133 points to the left.
void placeLabel(UILabel& label, Vector2 center, TextAlignment alignment) {
    label.setCenter(center);
    label.setTextAlignment(alignment);
}

}  // namespace

// The stock views write image, border and visibility but not the title or the label text. A "CM"
// title left by the ruler panel, for example, goes away through closeAssistantEditor and not
// through leftMenuItemFourStockView.
void ViewController::mainButtonStockView() { cornerStockView(*mainButton, "Vantiro Main Button"); }
void ViewController::leftButtonStockView() { cornerStockView(*leftButton, "Vantiro Bookbag Button"); }
void ViewController::rightButtonStockView() { cornerStockView(*rightButton, "Vantiro Settings Button"); }
// These menu item views also unhide the item, so calling one while the menu should be closed makes
// the item visible. The images have to match the Bookbag rows of the left handlers and the
// Settings rows of the right ones.
void ViewController::leftMenuItemOneStockView() { menuItemStockView(*leftMenuItemOne, "Home Button"); }
void ViewController::leftMenuItemTwoStockView() { menuItemStockView(*leftMenuItemTwo, "3D Stickers Button"); }
void ViewController::leftMenuItemThreeStockView() { menuItemStockView(*leftMenuItemThree, "3D Decorations Button"); }
void ViewController::leftMenuItemFourStockView() { menuItemStockView(*leftMenuItemFour, "3D Brush Button"); }
void ViewController::rightMenuItemTwoStockView() { menuItemStockView(*rightMenuItemTwo, "Debug Button"); }
void ViewController::rightMenuItemThreeStockView() { menuItemStockView(*rightMenuItemThree, "Flash On Button"); }
void ViewController::rightMenuItemFourStockView() { menuItemStockView(*rightMenuItemFour, "Reset Button"); }

// Rests hidden, unlike the other items. Only the corner radius is reset here; border width and
// colour stay as they are.
void ViewController::rightMenuItemOneStockView() {
    rightMenuItemOne->layer().cornerRadius = 0.0f;
    rightMenuItemOne->setBackgroundImage(std::string("VR Walk Button"));
    rightMenuItemOne->setHidden(true);
}

// Leaves the alpha alone, so an exit button that was dimmed stays dimmed after this call.
void ViewController::exitButtonStockView() {
    resetBorder(*exitButton);
    exitButton->setBackgroundImage(std::string("Exit Button"));
    exitButton->setHidden(false);
}

// Needs all eight labels and items to exist. The tables hold addresses of the reference fields,
// hence the double dereference below: the first step reaches the field, the second the element it
// refers to.
void ViewController::attachMenuLabels() {
    const std::array<std::pair<const LabelRef*, const ButtonRef*>, 4> left = {{
        {&leftMenuItemOneLabel, &leftMenuItemOne},
        {&leftMenuItemTwoLabel, &leftMenuItemTwo},
        {&leftMenuItemThreeLabel, &leftMenuItemThree},
        {&leftMenuItemFourLabel, &leftMenuItemFour},
    }};
    const std::array<std::pair<const LabelRef*, const ButtonRef*>, 4> right = {{
        {&rightMenuItemOneLabel, &rightMenuItemOne},
        {&rightMenuItemTwoLabel, &rightMenuItemTwo},
        {&rightMenuItemThreeLabel, &rightMenuItemThree},
        {&rightMenuItemFourLabel, &rightMenuItemFour},
    }};
    // Parent and text colour are set only here, while centre and alignment are starting values
    // that applyLayoutPriorities overwrites for either hand.
    for (const auto& [label, item] : left) {
        placeLabel(**label, {155.0f, 19.0f}, TextAlignment::natural);
        (*label)->setTextColor(Color::white());
        (*item)->addSubview(*label);
    }
    for (const auto& [label, item] : right) {
        placeLabel(**label, {-105.0f, 19.0f}, TextAlignment::right);
        (*label)->setTextColor(Color::white());
        (*item)->addSubview(*label);
    }
}

// Dresses the left menu items as the current tool's sub-panel. Cases that end in break reach the
// last line and mark the panel as open; cases that return leave assistantEditorOpen as it was.
// Whatever a case shows, titles or highlights has to be undone by the same case in
// closeAssistantEditor.
void ViewController::openAssistantEditor() {
    switch (currentApp) {
        case microapps::Camera:
        case microapps::Selfie: {
            TorchDevice* torch = platform_.services().torch.get();
            if (!torch) return;  // no video capture device at all
            // hasTorch is asked first, so the mode is read only on a device that has a torch. A
            // device without one counts as off.
            const bool torchOn = torch->hasTorch() && torch->torchMode() == TorchMode::on;
            // The image shows what a tap would do, while the label states how things are. Torch on
            // gives "Flash Off Buttonless" with "Flash On"; torch off gives "Flash On Buttonless"
            // with "Flash Off"; no torch gives the second image with "Flash Disabled".
            leftMenuItemFour->setBackgroundImage(std::string(torchOn ? "Flash Off Buttonless" : "Flash On Buttonless"));
            leftMenuItemFourLabel->setText(!torch->hasTorch() ? "Flash Disabled" : torchOn ? "Flash On" : "Flash Off");
            leftMenuItemThree->setBackgroundImage(std::string("Flip Camera"));
            leftMenuItemThree->setHidden(false);
            leftMenuItemThreeLabel->setText("Flip Camera");
            leftMenuItemFour->setHidden(false);
            break;
        }
        case microapps::Brush: {
            for (const auto* item : {&leftMenuItemOne, &leftMenuItemTwo, &leftMenuItemThree, &leftMenuItemFour}) {
                (*item)->setHidden(false);
            }
            // Shows the shape a tap switches to, not the one in use: "Sphere" leads to the cube
            // image and "Cube" to the sphere image.
            if (art.brushShape == "Sphere") {
                leftMenuItemOne->setBackgroundImage(std::string("Brush Cube"));
            } else if (art.brushShape == "Cube") {
                leftMenuItemOne->setBackgroundImage(std::string("Brush Sphere"));
            } else {
                return;
            }
            for (const auto* item : {&leftMenuItemTwo, &leftMenuItemThree, &leftMenuItemFour}) {
                (*item)->setBackgroundImage(std::string("3D Brush (Buttonless)"));
            }
            // Points at the field of the item to mark, not at the button. The loop below can
            // therefore compare plain addresses, and since an unknown style returns before it,
            // exactly one of the three items is highlighted.
            const ButtonRef* selected = nullptr;
            if (art.brushStyle == "Default") {
                setStatusText("3D Brush");
                selected = &leftMenuItemTwo;
            } else if (art.brushStyle == "Neon") {
                setStatusText("Neon Brush");
                selected = &leftMenuItemThree;
            } else if (art.brushStyle == "Metallic") {
                setStatusText("Metallic Brush");
                selected = &leftMenuItemFour;
            } else {
                return;
            }
            // Goes over all three items, so the highlight of the previous style is removed in the
            // same pass that sets the new one.
            for (const auto* item : {&leftMenuItemTwo, &leftMenuItemThree, &leftMenuItemFour}) {
                if (item == selected) {
                    highlightUIButtonWithSelected(**item);
                } else {
                    unhighlightUIButtonWithSelected(**item);
                }
            }
            leftMenuItemOneLabel->setText("Brush Shape");
            leftMenuItemTwoLabel->setText("Default Brush");
            leftMenuItemThreeLabel->setText("Neon Brush");
            leftMenuItemFourLabel->setText("Metal Brush");
            break;
        }
        case microapps::Sticker:
            leftMenuItemThree->setHidden(false);
            leftMenuItemThree->setBackgroundImage(std::string("3D Sticker (buttonless)"));
            leftMenuItemFour->setBackgroundImage(std::string("3D Sticker (3D Mode)"));
            // The two choices exclude each other, so each branch sets one highlight and clears the
            // other. Any other value leaves both borders untouched.
            if (art.stickerStyle == "2D Mode") {
                highlightUIButtonWithSelected(*leftMenuItemThree);
                unhighlightUIButtonWithSelected(*leftMenuItemFour);
            } else if (art.stickerStyle == "3D Mode") {
                highlightUIButtonWithSelected(*leftMenuItemFour);
                unhighlightUIButtonWithSelected(*leftMenuItemThree);
            }
            leftMenuItemThreeLabel->setText("2D Mode");
            leftMenuItemFourLabel->setText("3D Mode");
            // The stored style is shown to the user as it is. Renaming "2D Mode" or "3D Mode"
            // would change the status label and also break the comparisons above.
            setStatusText(art.stickerStyle);
            break;
        // The two entries open something else, the wand and the palette, instead of choosing a
        // style, so there is no current choice to highlight.
        case microapps::Decoration:
            leftMenuItemThree->setHidden(false);
            leftMenuItemThree->setBackgroundImage(std::string("3D Wand Button"));
            leftMenuItemFour->setBackgroundImage(std::string("Decoration Palette Button"));
            leftMenuItemThreeLabel->setText("3D Wand");
            leftMenuItemFourLabel->setText("Palette");
            break;
        case microapps::Safari: Safari(*this).toggleNametags(); break;
        case microapps::Ruler:
            leftMenuItemThree->setHidden(false);
            // The unit is shown as text, so the image is taken away first. With centimeterMode
            // true the title reads "CM", otherwise "IN".
            leftMenuItemFour->setBackgroundImage(std::nullopt);
            leftMenuItemFour->setTitle(std::string(ruler.centimeterMode ? "CM" : "IN"));
            break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement:
            return;  // no sub-panel of its own
    }
    assistantEditorOpen = true;
}

// Undoes the current tool's sub-panel. Call it before currentApp changes: afterwards the switch
// would clean up for the wrong tool, or return early with assistantEditorOpen still true.
void ViewController::closeAssistantEditor() {
    switch (currentApp) {
        case microapps::Camera:
        case microapps::Selfie:
            leftMenuItemOne->setHidden(true);
            leftMenuItemTwo->setHidden(true);
            leftMenuItemThree->setHidden(true);
            // The fourth item stays visible in the closed state, because it is the item through
            // which the panel can be opened again.
            leftMenuItemFour->setHidden(false);
            leftMenuItemThreeLabel->setText(std::string());
            leftMenuItemFourLabel->setText(std::string());
            break;
        case microapps::Brush:
            leftMenuItemOne->setHidden(true);
            leftMenuItemTwo->setHidden(true);
            leftMenuItemThree->setHidden(true);
            // Only the fourth item needs its highlight removed here, as it stays on screen; items
            // two and three are hidden, and the next opening of the brush panel sets their
            // highlights anew.
            resetBorder(*leftMenuItemFour);
            for (const auto* label :
                 {&leftMenuItemOneLabel, &leftMenuItemTwoLabel, &leftMenuItemThreeLabel, &leftMenuItemFourLabel}) {
                (*label)->setText(std::string());
            }
            // The open panel had replaced the status text with the brush's name, so the label is
            // refreshed when the panel goes.
            refreshLabel();
            break;
        case microapps::Sticker:
            leftMenuItemThree->setHidden(true);
            resetBorder(*leftMenuItemFour);
            leftMenuItemThreeLabel->setText(std::string());
            leftMenuItemFourLabel->setText(std::string());
            refreshLabel();
            break;
        case microapps::Decoration:
            leftMenuItemThree->setHidden(true);
            leftMenuItemThreeLabel->setText(std::string());
            leftMenuItemFourLabel->setText(std::string());
            refreshLabel();
            break;
        case microapps::Ruler:
            leftMenuItemThree->setHidden(true);
            // Without this the "CM" or "IN" text would remain on the item together with the image
            // set at the end.
            leftMenuItemFour->setTitle(std::nullopt);
            refreshLabel();
            break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement:
            return;  // no sub-panel of its own
    }
    // Shared ending of all cases that break: the fourth item gets its closed look back, replacing
    // whatever image the panel had given it or, for the ruler, the missing one.
    leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    assistantEditorOpen = false;
}

// Slides the sheet in and fades its contents in over 0.2 seconds, then calls the completion. An
// empty completion is allowed.
void ViewController::showInfoSheet(std::function<void()> completion) {
    // Has to come before the animation, since hideInfoSheet ends by hiding the view and the slide
    // would otherwise not be seen.
    blurredInfoView->setHidden(false);
    UIView& root = platform_.chrome().rootView();
    platform_.chrome().animator().animate(
        0.2,
        [this, &root] {
            // The casts give the list one element type; pointers to different view classes in the
            // braces would not let the compiler deduce it.
            for (UIView* view : {static_cast<UIView*>(infoLeftButton.get()), static_cast<UIView*>(infoLabelButton.get()),
                                 static_cast<UIView*>(infoRightButton.get()), static_cast<UIView*>(infoTextView.get())}) {
                view->setAlpha(1.0f);
            }
            blurredInfoViewBottomConstraint->setConstant(20.0f);
            // Laying out inside the block is what makes the move animate. Changing the constant
            // alone would leave the new position to a later layout pass outside the animation.
            root.layoutIfNeeded();
        },
        [completion = std::move(completion)](bool) {
            // Calling an empty std::function throws std::bad_function_call, hence the test. The
            // flag passed by the animator is ignored, so the caller is not told whether the
            // animation ran to its end.
            if (completion) completion();
        });
}

// Reverse of showInfoSheet: fade and slide first, hide last, so that the sheet remains visible
// while it moves.
void ViewController::hideInfoSheet(std::function<void()> completion) {
    UIView& root = platform_.chrome().rootView();
    // Read before the animation starts, from the sheet's current layout. A frame 320 points high
    // gives a constant of -320, which is 340 points away from the shown value of 20.
    const float height = blurredInfoView->frame().height;
    // The completion runs later and holds the sheet weakly, so a pending animation does not keep
    // it alive; if it is gone by then, only the hiding is skipped and the caller's completion
    // still runs.
    std::weak_ptr<UIVisualEffectView> sheet = blurredInfoView;
    platform_.chrome().animator().animate(
        0.2,
        [this, &root, height] {
            for (UIView* view : {static_cast<UIView*>(infoLeftButton.get()), static_cast<UIView*>(infoLabelButton.get()),
                                 static_cast<UIView*>(infoRightButton.get()), static_cast<UIView*>(infoTextView.get())}) {
                view->setAlpha(0.0f);
            }
            blurredInfoViewBottomConstraint->setConstant(-height);
            root.layoutIfNeeded();
        },
        [sheet, completion = std::move(completion)](bool) {
            if (auto view = sheet.lock()) view->setHidden(true);
            if (completion) completion();
        });
}

// Sets absolute values for one hand, so calling it twice with the same argument changes nothing
// further. It does not lay out or animate by itself; the switch methods below do that around it.
void ViewController::applyLayoutPriorities(bool leftHanded) {
    // The two constraint sets contradict each other, and the one with the higher priority wins.
    // Swapping priorities thus moves the elements without adding or removing a constraint.
    const float normal = leftHanded ? layoutPriorityDefaultLow : layoutPriorityDefaultHigh;
    const float alternative = leftHanded ? layoutPriorityDefaultHigh : layoutPriorityDefaultLow;
    // Between this loop and the next both sets have the same priority, for example both low on the
    // way to the left-handed layout. Lay out only after both loops have run.
    for (const auto* c : {&rightButtonConstraint, &leftButtonConstraint, &exitButtonConstraint, &optionButtonConstraint,
                          &tipsLabelConstraintOne, &tipsLabelConstraintTwo}) {
        (*c)->setPriority(normal);
    }
    for (const auto* c : {&rightButtonAltConstraint, &leftButtonAltConstraint, &exitButtonAltConstraint,
                          &optionButtonAltConstraint, &tipsLabelAltConstraintOne, &tipsLabelAltConstraintTwo}) {
        (*c)->setPriority(alternative);
    }
    // The labels sit on the side of their items that faces the screen's middle.
    const Vector2 inward{160.0f, 19.0f};
    // For an item 56 points wide, -105 lies 133 points left of the item's centre and 160 lies 132
    // points right of it, so the two positions are nearly mirror images.
    const Vector2 outward{-105.0f, 19.0f};
    for (const auto* label : {&rightMenuItemOneLabel, &rightMenuItemTwoLabel, &rightMenuItemThreeLabel,
                              &rightMenuItemFourLabel}) {
        placeLabel(**label, leftHanded ? inward : outward, leftHanded ? TextAlignment::left : TextAlignment::right);
    }
    // Takes the opposite choice to the right-hand labels, because the two menus trade sides.
    // Right-handed, left labels are at 160 and right labels at -105; left-handed, it is the other
    // way round.
    for (const auto* label : {&leftMenuItemOneLabel, &leftMenuItemTwoLabel, &leftMenuItemThreeLabel,
                              &leftMenuItemFourLabel}) {
        placeLabel(**label, leftHanded ? outward : inward, leftHanded ? TextAlignment::right : TextAlignment::left);
    }
}

// Shows a notice and changes the layout. The OK action has an empty handler, so the change does
// not depend on it. The chosen hand is not recorded here; a caller that needs to remember it must
// store it.
void ViewController::switchToLeftHandLayout() {
    auto alert = UIAlertController::make(std::string("Switched to Left Hand Mode"),
                                         std::string("If you hold this device with your right hand, switch back to "
                                                     "right hand mode!"));
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    platform_.chrome().alerts().present(alert, true);
    UIView& root = platform_.chrome().rootView();
    // Priorities and layout belong in the same block: the first decides the new positions, the
    // second moves the views there while the animation is in effect.
    platform_.chrome().animator().animate(0.2, [this, &root] {
        applyLayoutPriorities(true);
        root.layoutIfNeeded();
    });
}

// The way back, with the same animation but without a notice. Because applyLayoutPriorities writes
// both constraint sets and all eight labels, nothing from the left-handed layout has to be
// remembered to restore this one.
void ViewController::switchToRightHandLayout() {
    UIView& root = platform_.chrome().rootView();
    platform_.chrome().animator().animate(0.2, [this, &root] {
        applyLayoutPriorities(false);
        root.layoutIfNeeded();
    });
}

}  // namespace vantiro
