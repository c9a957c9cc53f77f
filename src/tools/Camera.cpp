#include "tools/Camera.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro {

namespace {

// The snapshot a pinned photo shows: its first material's image, decoded or
// by asset name; nothing for a node without one.
std::optional<Image> photoOf(const Node& node, const ContentLocator& content, std::optional<std::string>* assetName) {
    const auto& geometry = node.geometry();
    if (!geometry || geometry->materials.empty() || !geometry->firstMaterial()) return std::nullopt;
    const MaterialContents& diffuse = geometry->firstMaterial()->diffuse;
    if (const Image* image = diffuse.image()) return *image;
    if (const std::string* name = diffuse.assetName()) {
        if (auto file = content.resolve("images/" + *name + ".png")) {
            if (auto image = readPng(*file)) {
                *assetName = *name;
                return image;
            }
        }
    }
    return std::nullopt;
}

void setHidden(bool hidden, std::initializer_list<ViewRef> views) {
    for (const auto& view : views) view->setHidden(hidden);
}

}  // namespace

void Camera::launchCamera() {
    vc.enterToolMode(microapps::Camera);
    vc.enableDoubleTap();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    // Camera: cameraChrome
}

void Camera::launchSelfie() {
    vc.enterToolMode(microapps::Selfie);
    // Camera: selfieChrome
}

void Camera::exitCamera() {
    if (vc.tutorialButton->isHidden()) {
        vc.mainButtonStockView();
        vc.rightButtonStockView();
        vc.leftMenuItemOneStockView();
        vc.leftMenuItemTwoStockView();
        vc.leftMenuItemThreeStockView();
        vc.leftMenuItemFourStockView();
        vc.rightMenuItemFourStockView();
        vc.assistantEditorOpen = false;
        vc.disableDoubleTap();
        vc.disableUpSwipe();
        vc.disableDownSwipe();
        setHidden(false, {vc.rightMenuItemTwo, vc.rightMenuItemThree});
        vc.launchBookbag();
    } else {
        // A photo preview is open: close it and stay in the camera.
        vc.settingsView->setHidden(true);
        setHidden(false, {vc.bookbagView, vc.statusLabel, vc.mainButton});
        vc.tutorialButton->setHidden(true);
        launchCamera();
    }
}

void Camera::exitSelfie() {
    if (vc.tutorialButton->isHidden()) {
        setHidden(false, {vc.settingsView, vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.rightMenuItemTwo,
                          vc.rightMenuItemThree, vc.rightButton, vc.leftButton});
        vc.rightMenuItemFourStockView();
        vc.leftMenuItemThreeStockView();
        vc.leftMenuItemFourStockView();
        vc.assistantEditorOpen = false;
        vc.mainButtonStockView();
        vc.rerunSession(ARRunOptions::none);  // back to world tracking
        vc.launchBookbag();
    } else if (vc.camera.frontFlashEnabled) {
        setHidden(false, {vc.rightMenuItemTwo, vc.rightMenuItemThree});
        vc.assistantEditorOpen = false;
        vc.rerunSession(ARRunOptions::none);
        launchCamera();
    } else {
        CameraState& camera = vc.camera;
        if (camera.quedNode) camera.quedNode->removeFromParentNode();
        camera.quedNode.reset();
        camera.quedPhoto.reset();
        vc.tutorialButton->setBackgroundImage(std::nullopt);
        vc.tutorialButton->setHidden(true);
        setHidden(false, {vc.mainButton, vc.statusLabel, vc.leftMenuItemFour});
        setHidden(true, {vc.rightButton, vc.leftButton});
        launchSelfie();
    }
}

bool Camera::showPhotoPreview(const NodePtr& photoNode) {
    std::optional<std::string> assetName;
    std::optional<Image> photo = photoOf(*photoNode, vc.platform().content(), &assetName);
    if (!photo) {
        // Nothing to preview: the tap counts as a tap on nothing.
        platformLog("ViewController::handleNodeTap()", "a 3DPhoto node without an image was tapped");
        return false;
    }
    if (vc.currentApp == microapps::Home) launchCamera();
    // The panel shows images by asset name only; a decoded snapshot waits in quedPhoto for the renderer.
    if (assetName) vc.tutorialButton->setBackgroundImage(assetName);
    vc.tutorialButton->setHidden(false);
    vc.camera.quedPhoto = std::move(photo);
    vc.camera.quedNode = photoNode;
    vc.statusLabel->setHidden(true);
    vc.mainButton->setHidden(true);
    vc.rightButton->setHidden(false);
    vc.leftButton->setHidden(false);
    vc.leftButton->setBackgroundImage(std::string("Save Photo Button"));
    vc.rightButton->setBackgroundImage(std::string("Delete Photo Button"));
    vc.settingsView->setHidden(true);
    vc.bookbagView->setHidden(true);
    if (!vc.batterySaverMode) vc.selectionHaptic();
    return true;
}

void Camera::cameraTap(UIGestureRecognizer& sender) {
    if (vc.tutorialButton->isHidden() && !vc.handleNodeTap(sender)) {
        vc.closeAssistantEditor();
        vc.removeShortcutCursor();
    }
}

void Camera::selfieTap() { vc.closeAssistantEditor(); }

}  // namespace vantiro
