// Map: entry and exit of the camera and the selfie; taking photos; the
// waiting photo (save, delete, undo, the library's answer); the selfie's
// switches (front camera, front flash, world tracking again); taps.
#include "tools/Camera.h"

#include "art/ArtGeometry.h"
#include "tools/Cinematic.h"
#include "tools/Flashlight.h"
#include "tools/PinnedPhoto.h"

#include "platform/Platform.h"
#include "platform/ar/ARConfiguration.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"

#include <algorithm>
#include <utility>

namespace vantiro {

namespace {

constexpr int kShutterSound = 1108;
// addRecordingPress and removeRecordingPress find their own recogniser on the main button by this
// name, so recognisers with other names stay untouched.
constexpr const char* recordingPressName = "Camera Recording Press";

// A pinned photo is as tall as a sheet held upright: 0.55 x 1.0 m, turned
// on its side when the device is.
constexpr float kPhotoShortSide = 0.55f, kPhotoLongSide = 1.0f;

// The snapshot a pinned photo shows: its first material's image, decoded or
// by asset name; nothing for a node without one.
std::optional<Image> photoOf(const Node& node, const ContentLocator& content, std::optional<std::string>* assetName) {
    // A picture held by the node wins. Only a node without one is looked up on disk, by the asset
    // name in its first material's diffuse.
    if (auto picture = pinnedPicture(node)) return *picture;
    const auto& geometry = node.geometry();
    if (!geometry || geometry->materials.empty() || !geometry->firstMaterial()) return std::nullopt;
    if (const std::string* name = geometry->firstMaterial()->diffuse.assetName()) {
        if (auto file = content.resolve("images/" + *name + ".png")) {
            if (auto image = readPng(*file)) {
                *assetName = *name;
                return image;
            }
        }
    }
    // Reached when the material has no asset name, when the name resolves to no file, and when the
    // PNG cannot be read.
    return std::nullopt;
}

void setHidden(bool hidden, std::initializer_list<ViewRef> views) {
    for (const auto& view : views) view->setHidden(hidden);
}

}  // namespace

// --- entry and exit ---

void Camera::launchCamera() {
    // Besides a plain entry, this runs when a preview is closed, when the selfie is left and when
    // a photo is tapped from Home. It therefore sets the controls outright instead of counting on
    // what was on screen before.
    vc.enterMode(microapps::Camera);
    vc.showTransientStatus("3D Camera", 2.0);
    vc.rightButton->setAlpha(1.0f);
    vc.mainButton->setBackgroundImage(std::string("Camera Final.png"));
    setHidden(true, {vc.rightButton, vc.leftButton});
    setHidden(false, {vc.exitButton, vc.bookbagView});
    setHidden(true, {vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.leftMenuItemThree});
    vc.leftMenuItemFourLabel->setText(std::string());
    vc.settingsView->setHidden(false);
    setHidden(true, {vc.rightMenuItemOne, vc.rightMenuItemTwo, vc.rightMenuItemThree});
    vc.rightMenuItemFour->setBackgroundImage(std::string("Vantiro Delete"));
    vc.rightMenuItemFourLabel->setText(std::string());
    // The item removes the last entry of this list, so it is shown only while the list holds one.
    vc.rightMenuItemFour->setHidden(vc.camera.photosInScene.empty());
    addRecordingPress();
    vc.enableDoubleTap();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    // With the flag down, the next press of the fourth left item opens the sub-panel. Were it
    // still up, cameraEditorOrTorch would take that press for the torch.
    vc.assistantEditorOpen = false;
}

void Camera::launchSelfie() {
    vc.enterMode(microapps::Selfie);
    vc.setStatusText(std::nullopt);
    // Runs the session with face tracking in place of the configuration before it. Support is
    // tested in switchToSelfie, not here, and restoreWorldTracking is the way back.
    vc.platform().session().run(ARFaceTrackingConfiguration{});
    // The two images trade sides with `leftyMode`: when it is off, Previous is on the left and
    // Next on the right; when it is on, Next is on the left and Previous on the right.
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "Next Button" : "Previous Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Previous Button" : "Next Button"));
}

void Camera::exitCamera() {
    // The banner, tutorialButton, doubles as the photo preview, so whether it is hidden decides
    // between leaving for the bookbag and only closing the preview.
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
        // The recogniser sits on the main button, which other modes use too. Left in place, a hold
        // there would still reach longPress after the camera is gone.
        removeRecordingPress();
        vc.launchBookbag();
    } else {
        // A photo preview is open: close it and stay in the camera; the
        // photo stays pinned and keeps waiting in quedPhoto.
        vc.settingsView->setHidden(true);
        // Brings back what take3DPhoto and showWaitingPhoto hid. The corner buttons they showed
        // are hidden again by launchCamera.
        setHidden(false, {vc.bookbagView, vc.statusLabel, vc.mainButton});
        vc.tutorialButton->setHidden(true);
        launchCamera();
    }
}

void Camera::exitSelfie() {
    // Three cases share the exit. No banner means leaving for the bookbag; a banner lit by the
    // front flash means going back to the camera; any other banner is a waiting photo, which is
    // dropped while the selfie stays. The flash has to be tested before the last case because it
    // shows the same banner.
    if (vc.tutorialButton->isHidden()) {
        setHidden(false, {vc.settingsView, vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.rightMenuItemTwo,
                          vc.rightMenuItemThree, vc.rightButton, vc.leftButton});
        vc.rightMenuItemFourStockView();
        vc.leftMenuItemThreeStockView();
        vc.leftMenuItemFourStockView();
        vc.assistantEditorOpen = false;
        vc.mainButtonStockView();
        restoreWorldTracking();
        removeRecordingPress();
        vc.launchBookbag();
    } else if (vc.camera.frontFlashEnabled) {
        setHidden(false, {vc.rightMenuItemTwo, vc.rightMenuItemThree});
        vc.assistantEditorOpen = false;
        restoreWorldTracking();
        launchCamera();
    } else {
        CameraState& state = vc.camera;
        // The waiting photo may be a pinned one the Camera took before the
        // switch: it leaves the list with the room.
        if (state.quedNode) unpin(state.quedNode);
        state.quedNode.reset();
        state.quedPhoto.reset();
        // Both sources are cleared, since showPhotoPreview may have filled the banner by name and
        // showWaitingPhoto by decoded image.
        vc.tutorialButton->setBackgroundImage(std::nullopt);
        vc.tutorialButton->setDecodedBackgroundImage(nullptr);
        vc.tutorialButton->setHidden(true);
        setHidden(false, {vc.mainButton, vc.statusLabel, vc.leftMenuItemFour});
        setHidden(true, {vc.rightButton, vc.leftButton});
        launchSelfie();
    }
}

void Camera::addRecordingPress() {
    // Entering the camera again must not stack a second recogniser: each
    // would start the recording handler once per hold.
    UIButton& button = *vc.mainButton;
    for (const auto& recognizer : button.gestureRecognizers()) {
        if (recognizer->name() == recordingPressName) return;
    }
    auto recognizer = std::make_shared<UILongPressGestureRecognizer>();
    recognizer->setName(recordingPressName);
    // Held weakly, so the recogniser on the button does not keep the controller's target alive.
    // Once the target is gone, a press does nothing.
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    recognizer->setHandler([target](UIGestureRecognizer& sender) {
        if (auto strong = target.lock()) strong->controller->longPress(sender);
    });
    button.addGestureRecognizer(recognizer);
}

void Camera::removeRecordingPress() {
    // Leaving for the bookbag undoes what the entry added.
    UIButton& button = *vc.mainButton;
    // Collected first and removed in a second pass, because removing during the first loop could
    // change the list being walked.
    std::vector<std::shared_ptr<UIGestureRecognizer>> ours;
    for (const auto& recognizer : button.gestureRecognizers()) {
        if (recognizer->name() == recordingPressName) ours.push_back(recognizer);
    }
    for (const auto& recognizer : ours) button.removeGestureRecognizer(*recognizer);
}

// --- taking photos ---

void Camera::cameraMainButton() {
    const CinematicState& screen = vc.cinematic;
    // Tested before the tutorial, so a running recording can be ended even while a tutorial has a
    // name set. Only a new photo needs `tutName` to be empty.
    if (screen.recording) {
        Cinematic(vc).stopScreenRecording();
        vc.mainButton->setBackgroundImage(std::string("Camera Final"));
        setHidden(false, {vc.statusLabel, vc.leftMenuItemFour});
        vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
        vc.assistantEditorOpen = false;
    } else if (screen.recordingStarting) {
        // The button shows the pause icon until the recorder answers the start.
    } else if (vc.tutorials.tutName.empty()) {
        // The delete item can be shown ahead of the shot because take3DPhoto adds a list entry
        // each time it runs. The settings view is hidden again there, once the preview is up.
        setHidden(false, {vc.settingsView, vc.rightMenuItemFour});
        if (vc.assistantEditorOpen) vc.closeAssistantEditor();
        take3DPhoto();
    }
}

void Camera::selfieMainButton() {
    if (vc.cinematic.recording) {
        cameraMainButton();  // the recording ends as in the camera
    } else if (vc.tutorials.tutName.empty()) {
        takeSelfiePhoto();
    }
}

void Camera::take3DPhoto() {
    // Taken before the new node is hung in the scene, so a photo cannot show its own pin.
    Image photo = vc.platform().services().arViewSnapshotter->snapshot();
    const bool landscape = isLandscape(vc.platform().deviceOrientation());
    // An upright device passes 0.55 and then 1.0, a landscape one 1.0 and then 0.55. The constant
    // lighting model leaves the picture unshaded, whatever lights the scene has.
    NodePtr node = makePinnedPhoto(photo, landscape ? kPhotoLongSide : kPhotoShortSide,
                                   landscape ? kPhotoShortSide : kPhotoLongSide, LightingModel::constant);
    node->setPosition(vc.pointInFrontOfCamera());
    // The sheet takes the camera's angles at the moment of the shot and does not turn with the
    // device afterwards.
    node->setEulerAngles(vc.platform().cameraNode()->eulerAngles());
    vc.platform().scene().rootNode()->addChildNode(node);
    // In a virtual world the photo travels with the world.
    if (vc.vr.vrMode && vc.vr.VRWorld) reparentKeepingWorldTransform(node, vc.vr.VRWorld);
    // New photos go to the back, which is the end removeLast3DPhoto takes from.
    vc.camera.photosInScene.push_back(node);
    vc.platform().services().systemSounds->playSystemSound(kShutterSound);

    // The pixels are moved away here, so this has to follow makePinnedPhoto, which still needs
    // them.
    showWaitingPhoto(std::move(photo), node);
    setHidden(true, {vc.settingsView, vc.bookbagView});
    vc.selectionHaptic();
}

void Camera::takeSelfiePhoto() {
    Image photo = vc.platform().services().arViewSnapshotter->snapshot();
    // The sides do not follow the device's orientation here: 0.55 and then 1.0 every time. The
    // lighting model is the one a default Material carries, not the constant one of take3DPhoto.
    NodePtr node = makePinnedPhoto(photo, kPhotoShortSide, kPhotoLongSide, Material{}.lightingModel);
    node->setPosition(vc.pointInFrontOfCamera());
    node->setEulerAngles(vc.platform().cameraNode()->eulerAngles());
    vc.platform().scene().rootNode()->addChildNode(node);

    // The node goes into no list, so `quedNode`, set in this call, is what saving and deleting use
    // to find it and take it out of the room.
    showWaitingPhoto(std::move(photo), node);
    // With the front flash on, the banner stands at 0.6 opacity, and the photo has to be seen at
    // full strength.
    vc.tutorialButton->setAlpha(1.0f);
    vc.settingsView->setHidden(true);
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
    vc.leftMenuItemFour->setHidden(true);
    vc.platform().services().systemSounds->playSystemSound(kShutterSound);
}

void Camera::showWaitingPhoto(Image photo, const NodePtr& node) {
    vc.tutorialButton->setHidden(false);
    // The banner gets a copy of its own, made before the next statement moves the photo into
    // `quedPhoto`. In the other order it would copy an image already moved out.
    vc.tutorialButton->setDecodedBackgroundImage(std::make_shared<const Image>(photo));
    vc.camera.quedPhoto = std::move(photo);
    // Photo and node are set as a pair. photoSaveFinished compares the node to tell whether the
    // photo it was called for is still the one waiting.
    vc.camera.quedNode = node;
    setHidden(true, {vc.statusLabel, vc.mainButton});
    setHidden(false, {vc.rightButton, vc.leftButton});
    // Save stays on the left and delete on the right whatever `leftyMode` says, unlike the images
    // launchSelfie sets.
    vc.leftButton->setBackgroundImage(std::string("Save Photo Button"));
    vc.rightButton->setBackgroundImage(std::string("Delete Photo Button"));
}

// --- the waiting photo ---

void Camera::cameraSaveButton() {
    vc.leftMenuItemFour->setHidden(false);
    saveQuedPhoto();
}

void Camera::selfieSaveButton() {
    if (vc.tutorialButton->isHidden()) {
        vc.selectionHaptic();  // nothing waits: only the feel of the press
    } else {
        saveQuedPhoto();
    }
}

void Camera::cameraDeleteButton() {
    discardQuedPhoto();
    // Tested after the discard, which may have taken out the last entry. discardQuedPhoto only
    // ever shows this item, so hiding it is done here.
    if (vc.camera.photosInScene.empty()) vc.rightMenuItemFour->setHidden(true);
}

void Camera::selfieDeleteButton() {
    vc.leftMenuItemFour->setHidden(false);
    discardQuedPhoto();
}

void Camera::saveQuedPhoto(std::function<void()> afterSaved) {
    // Both tests are needed: exitCamera closes the preview but leaves `quedPhoto` filled, and the
    // front flash shows the banner with no photo behind it.
    if (vc.tutorialButton->isHidden() || !vc.camera.quedPhoto) return;
    PhotoLibrary* library = vc.platform().services().photos.get();
    if (!library) {
        // Takes the same path as a failed save, so the photo goes on waiting, the alert gives the
        // reason and `afterSaved` does not run.
        photoSaveFinished(std::string("This device has no photo library."), vc.camera.quedNode, afterSaved);
        return;
    }
    // Save and delete wait for the library's answer, so one photo is never saved twice.
    setHidden(true, {vc.leftButton, vc.rightButton});
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    // The callback carries the node that waits now instead of reading `quedNode` later, when
    // another photo may have taken its place. If the controller's target is gone by then, the
    // answer is dropped and `afterSaved` with it.
    library->saveImage(*vc.camera.quedPhoto, [target, saved = vc.camera.quedNode,
                                              afterSaved = std::move(afterSaved)](std::optional<std::string> error) {
        if (auto strong = target.lock()) Camera(*strong->controller).photoSaveFinished(error, saved, afterSaved);
    });
}

void Camera::photoSaveFinished(const std::optional<std::string>& error, const NodePtr& saved,
                               const std::function<void()>& afterSaved) {
    CameraState& state = vc.camera;
    // Say photo A is sent, the preview is closed and photo B is taken before the library answers.
    // `quedNode` is then B, so this is false: B keeps its preview and buttons, while a successful
    // answer still takes A out of the room below.
    const bool stillWaiting = state.quedPhoto && state.quedNode == saved && !vc.tutorialButton->isHidden();
    if (error) {
        // Nothing is lost: the photo stays pinned and waits to be saved again.
        if (stillWaiting) setHidden(false, {vc.leftButton, vc.rightButton});
    } else {
        if (stillWaiting) {
            state.quedPhoto.reset();
            state.quedNode.reset();
            vc.tutorialButton->setDecodedBackgroundImage(nullptr);
            setHidden(true, {vc.tutorialButton, vc.leftButton, vc.rightButton});
            setHidden(false, {vc.statusLabel, vc.mainButton, vc.bookbagView});
        }
        // Done whether or not the preview is still open. `afterSaved` follows, so it finds the
        // saved node already out of the room.
        if (saved) unpin(saved);
        if (afterSaved) afterSaved();
    }
    // Shown for success and failure alike, even if the preview was closed in the meantime.
    auto alert = error ? UIAlertController::make(std::string("Save error"), *error)
                       : UIAlertController::make(std::string("Saved!"), std::string("The picture was saved to your photos!"));
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    vc.platform().chrome().alerts().present(alert, true);
    vc.leftMenuItemFour->setHidden(false);
}

void Camera::discardQuedPhoto() {
    CameraState& state = vc.camera;
    // A delete press with nothing waiting ends here and leaves the banner and the other controls
    // as they are.
    if (!state.quedPhoto) return;
    if (state.quedNode) unpin(state.quedNode);
    state.quedNode.reset();
    state.quedPhoto.reset();
    vc.tutorialButton->setDecodedBackgroundImage(nullptr);
    setHidden(true, {vc.tutorialButton, vc.rightButton, vc.leftButton});
    setHidden(false, {vc.statusLabel, vc.mainButton, vc.bookbagView, vc.settingsView});
    // The list has just been shortened by unpin, so the item comes back only if other photos are
    // left.
    if (!state.photosInScene.empty()) vc.rightMenuItemFour->setHidden(false);
}

// The node must not be null. Callers pass `quedNode` itself by reference, so they reset that field
// only afterwards. An entry of `photosInScene` must not be passed by reference, because the erase
// may shift entries while still comparing with it. For a selfie, which is not listed, the erase
// finds nothing.
void Camera::unpin(const NodePtr& node) {
    node->removeFromParentNode();
    // A photo that left the room leaves the list too, so the undo never
    // "removes" a photo nobody sees any more.
    std::erase(vc.camera.photosInScene, node);
}

void Camera::forgetPhotosOutOfScene() {
    // Null entries go too, and are tested first so that isInScene is not called on them.
    std::erase_if(vc.camera.photosInScene, [](const NodePtr& photo) { return !photo || !photo->isInScene(); });
}

void Camera::removeLast3DPhoto() {
    // After this the back of the list is the newest photo still in the room. With A, B and C
    // listed and C already gone, C is dropped here and B is the one removed below.
    forgetPhotosOutOfScene();
    auto& photos = vc.camera.photosInScene;
    if (photos.empty()) return;
    NodePtr last = photos.back();
    photos.pop_back();
    if (last) last->removeFromParentNode();
    vc.playUISound("UISound - Soft Tap");
    vc.showTransientStatus("Removed last 3D Photo", 0.3);
    if (photos.empty()) vc.rightMenuItemFour->setHidden(true);
    vc.selectionHaptic();
}

// --- the selfie ---

void Camera::switchToSelfie() {
    // The question behind "an X series phone": does a front camera track faces here?
    if (ARFaceTrackingConfiguration::isSupported(vc.platform().session())) {
        launchSelfie();
    } else {
        vc.showTransientStatus("Requires X Series Or Higher!", 2.0);
    }
}

void Camera::flipToSelfie() {
    // Closed before the support test, so without face tracking the user stays in the camera with
    // the sub-panel shut and the notice showing.
    vc.closeAssistantEditor();
    switchToSelfie();
}

void Camera::leaveSelfie() {
    vc.closeAssistantEditor();
    restoreWorldTracking();
    launchCamera();
}

void Camera::selfieDoubleTap() {
    // A waiting selfie keeps the screen; the front flash alone does not.
    if (!vc.tutorialButton->isHidden() && !vc.camera.frontFlashEnabled) return;
    setHidden(false, {vc.rightMenuItemTwo, vc.rightMenuItemThree});
    vc.assistantEditorOpen = false;
    restoreWorldTracking();
    launchCamera();
}

void Camera::cameraEditorOrTorch() {
    if (vc.assistantEditorOpen) {
        Flashlight(vc).toggleFromCameraPanel();
    } else {
        vc.openAssistantEditor();
    }
}

void Camera::selfieEditorOrFrontFlash() {
    // The first press only opens the sub-panel. While it is open, each press flips the flash by
    // `frontFlashEnabled`.
    if (!vc.assistantEditorOpen) {
        vc.openAssistantEditor();
    } else if (vc.camera.frontFlashEnabled) {
        frontFlashOff();
    } else {
        frontFlashOn();
    }
}

void Camera::toggleFrontFlash() {
    if (vc.tutorialButton->isHidden()) {
        frontFlashOn();
    } else {
        frontFlashOff();
    }
}

void Camera::frontFlashOn() {
    // The banner serves both the flash and a waiting photo; exitSelfie and selfieDoubleTap read
    // this flag to tell them apart.
    vc.camera.frontFlashEnabled = true;
    vc.tutorialButton->setHidden(false);
    // A decoded photo left on the banner is cleared before the named flash image is set, as
    // showPhotoPreview does for a named photo.
    vc.tutorialButton->setDecodedBackgroundImage(nullptr);
    vc.tutorialButton->setBackgroundImage(std::string("Front Facing Flash"));
    // Below full opacity the view still shows through the banner. frontFlashOff and
    // takeSelfiePhoto set it back to 1.0.
    vc.tutorialButton->setAlpha(0.6f);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Flash On Buttonless"));
    vc.playUISound("UISound - Soft Tap");
}

void Camera::frontFlashOff() {
    vc.camera.frontFlashEnabled = false;
    vc.tutorialButton->setHidden(true);
    vc.tutorialButton->setBackgroundImage(std::nullopt);
    vc.tutorialButton->setDecodedBackgroundImage(nullptr);
    vc.tutorialButton->setAlpha(1.0f);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Flash Off Buttonless"));
}

void Camera::restoreWorldTracking() {
    // No options means the session is asked neither to reset tracking nor to drop its anchors.
    vc.rerunSession(ARRunOptions::none);
    // In other modes only the session is rerun. Code that leaves the selfie must call this before
    // launchCamera or launchBookbag, while `currentApp` is still Selfie, or the flash and the face
    // model would be passed over.
    if (vc.currentApp != microapps::Selfie) return;
    if (!vc.tutorialButton->isHidden()) frontFlashOff();
    // Only detached from the scene: the field keeps its node.
    if (vc.camera.faceNode) vc.camera.faceNode->removeFromParentNode();
}

// --- taps ---

bool Camera::showPhotoPreview(const NodePtr& photoNode) {
    std::optional<std::string> assetName;
    std::optional<Image> photo = photoOf(*photoNode, vc.platform().content(), &assetName);
    if (!photo) {
        // Nothing to preview: the tap counts as a tap on nothing.
        platformLog("ViewController::handleNodeTap()", "a 3DPhoto node without an image was tapped");
        return false;
    }
    // Has to come before showWaitingPhoto: launchCamera hides the corner buttons and shows the
    // bookbag view, which would undo the preview.
    if (vc.currentApp == microapps::Home) launchCamera();
    // Replaces any photo that was still waiting; the earlier photo's node is not taken out of the
    // room by this.
    showWaitingPhoto(*photo, photoNode);
    if (assetName) {
        // For a photo known by its asset name, the banner switches from the decoded image to the
        // named one. `quedPhoto` keeps the pixels, which saving needs.
        vc.tutorialButton->setDecodedBackgroundImage(nullptr);
        vc.tutorialButton->setBackgroundImage(assetName);
    }
    setHidden(true, {vc.settingsView, vc.bookbagView});
    vc.selectionHaptic();
    return true;
}

void Camera::cameraTap(UIGestureRecognizer& sender) {
    // While the banner is up, handleNodeTap is not called at all, so a tap cannot reach a node
    // behind the preview.
    if (vc.tutorialButton->isHidden() && !vc.handleNodeTap(sender)) {
        vc.closeAssistantEditor();
        vc.removeShortcutCursor();
    }
}

void Camera::selfieTap() { vc.closeAssistantEditor(); }

}  // namespace vantiro
