#include "art/Wand.h"

#include "art/Decorations.h"

namespace vantiro {

namespace {

// A dimmed main or corner button (alpha 0.2 after a deletion, 0.4 faded)
// means no art piece is selected: only a fully opaque one acts.
bool isFullyOpaque(const UIButton& button) { return button.alpha() == 1.0f; }

}  // namespace

void Wand::launchWand() {
    vc.enterToolMode(microapps::Wand);
    // Wand: wandChrome
}

void Wand::launchPositioning() {
    vc.enterToolMode(microapps::Positioning);
    vc.setStatusText("Positioning");
    // Wand: positioningChrome
}

void Wand::launchScaling() { launchWandSubmode(microapps::Scaling, "Pinch to Scale", "Scale"); }
void Wand::launchRotating() { launchWandSubmode(microapps::Rotating, "Swipe to Rotate", "Rotate"); }

void Wand::launchWandSubmode(microapps mode, const std::string& statusText, const std::string& imageSuffix) {
    vc.enterMode(mode);
    vc.setStatusText(statusText);
    vc.exitButton->setHidden(true);
    vc.rightButton->setHidden(true);
    vc.leftButton->setHidden(true);
    vc.rightMenuItemFour->setHidden(true);
    vc.mainButton->setBackgroundImage(std::string("3D Wand Button"));
    vc.leftMenuItemFour->setBackgroundImage("3D Wand " + imageSuffix);
}

void Wand::exitWand() {
    if (const NodePtr& model = vc.art.temporaryDecoration.model) setCategoryBitMaskOfTree(*model, 1);
    vc.mainButton->setAlpha(1.0f);
    vc.leftButton->setAlpha(1.0f);
    vc.rightButton->setAlpha(1.0f);
    Decorations(vc).launchDecoration();
    vc.rightMenuItemFour->setHidden(vc.art.decosInScene.empty());
}

void Wand::exitSubmode() {
    launchWand();
    vc.mainButton->setAlpha(1.0f);
    vc.leftButton->setAlpha(1.0f);
    vc.rightButton->setAlpha(1.0f);
    vc.rightMenuItemFour->setHidden(false);
}

void Wand::startPositioning() { startIfSelected(*vc.mainButton, &Wand::launchPositioning); }
void Wand::startScaling() { startIfSelected(*vc.rightButton, &Wand::launchScaling); }
void Wand::startRotating() { startIfSelected(*vc.leftButton, &Wand::launchRotating); }

void Wand::startIfSelected(const UIButton& button, void (Wand::*launchSubmode)()) {
    if (isFullyOpaque(button)) {
        (this->*launchSubmode)();
    } else {
        vc.showTransientStatus("No Art Selected!", 2.0);
    }
}

void Wand::backToDecorationPanel() {
    vc.exitButtonTapped();
    vc.openAssistantEditor();
}

void Wand::moveSelection() {
    const NodePtr& model = vc.art.temporaryDecoration.model;
    if (!model) return;
    const pointerContext context = vc.planeContextAtCentre();
    if (!context.hitPosition) model->setWorldPosition(vc.pointInFrontOfCamera());
    if (context.planeHit == true && context.hitPosition) model->setWorldPosition(*context.hitPosition);
}

}  // namespace vantiro
