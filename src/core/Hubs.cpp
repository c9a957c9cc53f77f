// The three hubs: their entries re-skin the whole panel, their exits clean
// up after it, and their rows lead into the tools.
#include "core/Hubs.h"

#include "art/Brush.h"
#include "art/Decorations.h"
#include "agents/Safari.h"
#include "core/ViewController.h"
#include "media/WebBrowser.h"
#include "platform/Platform.h"
#include "tutorials/Tutorials.h"
#include "vr/VirtualWorlds.h"

#include <array>
#include <utility>

namespace vantiro {

// Every way back ends here, so it resets the panel whatever the last mode left on it: stock
// buttons, hidden views, no pointer or cursor and an empty status text.
void Hubs::launchHome() {
    vc.enterMode(microapps::Home);
    vc.mainButtonStockView();
    vc.leftButtonStockView();
    vc.rightButtonStockView();
    // The casts give the buttons and the plain views one common pointer type, which a braced list
    // in a range-for needs.
    for (UIView* view : {static_cast<UIView*>(vc.screenCenterLeftButton.get()),
                         static_cast<UIView*>(vc.screenCenterRightButton.get()),
                         static_cast<UIView*>(vc.exitButton.get()), static_cast<UIView*>(vc.optionButton.get()),
                         vc.webView.get(), vc.settingsView.get(), vc.bookbagView.get()}) {
        view->setHidden(true);
    }
    vc.statusLabel->setHidden(false);
    vc.exitButtonTopConstraint->setConstant(25.0f);
    // A changed constraint constant shows only after a layout pass; this one applies the 25 points
    // at once.
    vc.platform().chrome().rootView().layoutIfNeeded();
    vc.removeLastPointer();
    vc.removeShortcutCursor();
    vc.setStatusText(std::nullopt);
    // In a virtual world the vertical swipes are flight steps (see menuSwipeUp), so Home needs
    // them on.
    if (vc.vr.vrMode) {
        vc.enableUpSwipe();
        vc.enableDownSwipe();
    }
    // Until the intro is complete, each arrival at Home starts it again, after the panel is set
    // up.
    if (!vc.tutorials.introTutComplete) Tutorials(vc).startIntro();
}

void Hubs::launchBookbag() {
    vc.enterMode(microapps::Bookbag);
    vc.removeShortcutCursor();
    vc.leftButton->setAlpha(1.0f);
    vc.rightButton->setAlpha(0.4f);
    vc.bookbagView->setHidden(false);
    // Pairs each label with its text by address, so the loop reaches the controller's own labels.
    const std::array<std::pair<const LabelRef*, const char*>, 4> labels = {{
        {&vc.leftMenuItemOneLabel, "Web"},
        {&vc.leftMenuItemTwoLabel, "Stickers"},
        {&vc.leftMenuItemThreeLabel, "Decorations"},
        {&vc.leftMenuItemFourLabel, "Brushes"},
    }};
    for (const auto& [label, text] : labels) {
        (*label)->setHidden(false);
        (*label)->setText(std::string(text));
    }
    vc.leftButton->setHidden(false);
    vc.exitButton->setHidden(true);
    vc.settingsView->setHidden(true);
    vc.leftButton->setBackgroundImage(std::string("3D Camera Button"));
    // The stock view comes last, so the right button ends up opaque again.
    vc.rightButtonStockView();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.enableLeftSwipe();
    vc.enableRightSwipe();
    vc.setStatusText("Bookbag");
}

void Hubs::launchArt() {
    vc.enterMode(microapps::Art);
    vc.rightButton->setAlpha(1.0f);
    vc.mainButton->setBackgroundImage(std::string("3D Stickers Button"));
    // These pictures must agree with artLeftButton and artRightButton. With leftyMode off the
    // right corner shows the brush and launches it; with it on, both picture and action move to
    // the left corner.
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "3D Decorations Button" : "3D Brush Button"));
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "3D Brush Button" : "3D Decorations Button"));
    vc.settingsView->setHidden(true);
    vc.bookbagView->setHidden(true);
    vc.exitButton->setHidden(false);
    vc.setStatusText("3D Art Supplies");
    Tutorials(vc).startUnlessComplete(tutorial::Art);
}

// Blanks the menu texts and turns off the sideways swipes that launchBookbag turned on; launchHome
// then resets the rest.
void Hubs::exitBookbag() {
    for (const auto* label : {&vc.leftMenuItemOneLabel, &vc.leftMenuItemTwoLabel, &vc.leftMenuItemThreeLabel,
                              &vc.leftMenuItemFourLabel}) {
        (*label)->setText(std::string());
    }
    vc.disableLeftSwipe();
    vc.disableRightSwipe();
    launchHome();
}

void Hubs::exitArt() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.rightButtonStockView();
    launchHome();
}

void Hubs::safelyExitToHome() {
    // Logged before launchHome enters Home, so the line names the mode being left.
    vc.logLine("-> Vantiro Warning: Safely exiting to the Home app from " + std::string(microappName(vc.currentApp)) +
               "\n");
    launchHome();
}

void Hubs::homeToSafari() {
    vc.removeShortcutCursor();
    Safari(vc).launchSafari();
}

void Hubs::artLeftButton() {
    if (vc.leftyMode) {
        Brush(vc).launchBrush();
    } else {
        Decorations(vc).launchDecoration();
    }
}

void Hubs::artRightButton() {
    if (vc.leftyMode) {
        Decorations(vc).launchDecoration();
    } else {
        Brush(vc).launchBrush();
    }
}

void Hubs::openHomePage() {
    vc.playUISound("UISound - Soft Tap");
    // Without a home page the tap still makes its sound but opens nothing.
    if (vc.homepage) WebBrowser(vc).launchWeb(vc.homepage);
}

void Hubs::menuSwipeUp() {
    // Swipes serve both cases because the choice is made at each swipe, not when the menu opens.
    if (vc.vr.vrMode) {
        VirtualWorlds(vc).vrFlyForward();
    } else {
        vc.showCreditLine();
    }
}

void Hubs::menuSwipeDown() {
    if (vc.vr.vrMode) {
        VirtualWorlds(vc).stepBackward();
    } else {
        vc.showCreditLine();
    }
}

void Hubs::homeTap(UIGestureRecognizer& sender) { vc.nodeTapOrCursor(sender); }

}  // namespace vantiro
