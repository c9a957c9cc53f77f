// The camera: 3D photos pinned into the room, the photo preview on the
// banner with save and delete, the selfie with the front camera, its face
// model and front flash. The flashlight is Flashlight's; the saving of a
// waiting photo serves the ruler's photo of a measurement too.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <functional>

namespace vantiro {

class Camera : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchCamera();
    void launchSelfie();
    // With a preview open, the exit closes it and the camera stays.
    void exitCamera();
    // With a preview open: back to the camera (front flash) or the selfie.
    void exitSelfie();

    // The main button: a photo when no tutorial runs; while a recording
    // runs, the recording's end.
    void cameraMainButton();
    void selfieMainButton();
    // The snapshot, pinned 1 m ahead and waiting on the banner.
    void take3DPhoto();
    // The selfie: the same picture, not pinned for good nor listed.
    void takeSelfiePhoto();

    // The corner buttons while a photo waits: save and delete.
    void cameraSaveButton();
    void selfieSaveButton();
    void cameraDeleteButton();
    void selfieDeleteButton();
    // The waiting photo goes to the photo library. The preview stays until
    // the library answers: saved, the photo leaves the screen and the room
    // and `afterSaved` runs; failed, it waits on as it was.
    void saveQuedPhoto(std::function<void()> afterSaved = {});
    void discardQuedPhoto();
    // The newest pinned photo leaves the room.
    void removeLast3DPhoto();
    // Drops from the list the photos something else took out of the room (a
    // photo the wand selected goes when the next mode shows a model of its own).
    void forgetPhotosOutOfScene();

    // The selfie needs a front camera that tracks faces.
    void switchToSelfie();
    // The third left item in the camera's sub-panel: to the front camera.
    void flipToSelfie();
    // The third left item in the selfie's sub-panel: back to the camera.
    void leaveSelfie();
    // A double tap in the selfie: back to the camera unless a selfie waits.
    void selfieDoubleTap();
    // The fourth left item: the sub-panel, or once open the torch (camera)
    // or the front flash (selfie).
    void cameraEditorOrTorch();
    void selfieEditorOrFrontFlash();
    // The third right item in the selfie.
    void toggleFrontFlash();
    void frontFlashOn();
    void frontFlashOff();
    // The rear camera's world tracking again; in the selfie the flash goes
    // out and the face model leaves.
    void restoreWorldTracking();

    // A pinned photo was tapped: its image waits on the banner, with save and delete.
    bool showPhotoPreview(const NodePtr& photoNode);
    // A waiting photo has the screen; otherwise a tap closes the sub-panel
    // and retires the cursor unless a node took it.
    void cameraTap(UIGestureRecognizer& sender);
    void selfieTap();

private:
    // The preview on the banner with save and delete on the corner buttons;
    // the photo moves in as the one waiting.
    void showWaitingPhoto(Image photo, const NodePtr& node);
    // What the library's answer does; `saved` names the node that was waiting.
    void photoSaveFinished(const std::optional<std::string>& error, const NodePtr& saved,
                           const std::function<void()>& afterSaved);
    // A node leaves the room and, when pinned there, the list of pinned photos.
    void unpin(const NodePtr& node);
    // The long press of the main button starts a recording; added once.
    void addRecordingPress();
    void removeRecordingPress();
};

}  // namespace vantiro
