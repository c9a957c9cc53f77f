// The camera: photos pinned where they were taken and waiting on the banner,
// saving (also when the library fails), deleting and undoing, the camera's
// recording press, the selfie with its face model and front flash, and the
// two flashlight buttons.
#include "PointerFixture.h"

#include "tools/Camera.h"
#include "tools/PinnedPhoto.h"

#include "platform/scene/Geometry.h"
#include "platform/services/RecordingARViewSnapshotter.h"
#include "platform/services/RecordingPhotoLibrary.h"
#include "platform/services/RecordingSystemSoundPlayer.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <algorithm>

namespace vantiro::testing {
namespace {

// Takes, saves, deletes and undoes photos through the controller's button handlers, and checks the
// room, the list of pinned photos and the recording services after each step. A photo passes
// through two places: the waiting slot, a node with its picture, which save and delete act on, and
// the list of photos pinned in the room, which undo shortens from its end. Closing the preview in
// the Camera empties the screen but keeps the photo pinned. The set-up reaches the Camera through
// the bookbag, so a further exit leads back there. The torch cases inherit that set-up and run one
// body over a table of rows.
class CameraTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
        // Stands the camera at the origin looking down negative z, so a photo pinned one unit
        // ahead must land at (0, 0, -1).
        look({0, 0, 0}, {0, 0, -1});
        vc->launchBookbag();
        vc->leftButtonTapped();  // the bookbag's camera
        drain();
        ASSERT_EQ(vc->currentApp, microapps::Camera);
    }

    // Casting to a reference throws std::bad_cast if the platform was built with another kind of
    // library, so a wrong set-up fails here and not on a null pointer later.
    RecordingPhotoLibrary& library() { return dynamic_cast<RecordingPhotoLibrary&>(*platform->services().photos); }
    RecordingARViewSnapshotter& snapshotter() {
        return dynamic_cast<RecordingARViewSnapshotter&>(*platform->services().arViewSnapshotter);
    }
    const std::vector<int>& systemSounds() {
        return dynamic_cast<RecordingSystemSoundPlayer&>(*platform->services().systemSounds).played();
    }
    // The pointer is borrowed from the presenter and is null when no alert is up; call this again
    // after a dismissal instead of keeping the old pointer.
    const UIAlertController* alert() { return platform->chrome().alerts().presented().get(); }
    void dismissAlert() { platform->chrome().alerts().dismiss(); }
    // A reference to the live list, not a snapshot: its contents change with the next photo,
    // deletion or undo.
    const std::vector<NodePtr>& photos() const { return vc->camera.photosInScene; }

    // A photo taken, then the preview closed with the exit: the photo stays pinned.
    NodePtr pinPhoto() {
        // The node is read while the preview is still open, because the exit ends the wait and the
        // slot is not meant to be relied on afterwards.
        vc->mainButtonTapped();
        NodePtr taken = vc->camera.quedNode;
        vc->exitButtonTapped();
        drain();
        return taken;
    }

    // Counts by name, so the button's other recognisers do not matter: 1 is right in the Camera, 0
    // elsewhere, and 2 would mean that a visit added the press again.
    int recordingPresses() const {
        return static_cast<int>(std::count_if(vc->mainButton->gestureRecognizers().begin(),
                                              vc->mainButton->gestureRecognizers().end(),
                                              [](const auto& r) { return r->name() == "Camera Recording Press"; }));
    }
};

TEST_F(CameraTest, APhotoIsPinnedAheadAndWaitsOnTheBannerWithSaveAndDelete) {
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Camera Final.png");
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden()) << "no photo to undo yet";

    vc->mainButtonTapped();
    ASSERT_EQ(photos().size(), 1u);
    // Refers to the list's own element, which stays valid because nothing below adds or removes a
    // photo.
    const NodePtr& photo = photos().back();
    EXPECT_EQ(photo->name(), "3DPhoto");
    expectNear(photo->worldPosition(), {0, 0, -1});
    EXPECT_EQ(photo->geometry()->kind(), GeometryKind::plane);
    // Upright, the plane is 0.55 wide and 1.0 high; the sideways photo in the next test swaps the
    // two.
    EXPECT_FLOAT_EQ(photo->geometry()->dimensions().x, 0.55f);
    EXPECT_FLOAT_EQ(photo->geometry()->dimensions().y, 1.0f);
    const Material& material = *photo->geometry()->firstMaterial();
    EXPECT_EQ(material.lightingModel, LightingModel::constant);
    EXPECT_TRUE(material.doubleSided);
    // Stops the test here if there is no picture, since the next lines dereference it.
    ASSERT_NE(material.diffuse.image(), nullptr);
    EXPECT_EQ(material.diffuse.image()->height, kPinnedPhotoLongSide) << "the texture is scaled to 1024 px";
    // With the height brought to 1024 the width comes to 473, a ratio of about 0.46.
    EXPECT_EQ(material.diffuse.image()->width, 473);

    // Comparing the whole list proves that the sound played exactly once and that no other system
    // sound came with it.
    EXPECT_EQ(systemSounds(), std::vector<int>{1108});
    EXPECT_FALSE(vc->tutorialButton->isHidden());
    ASSERT_NE(vc->tutorialButton->decodedBackgroundImage(), nullptr);
    EXPECT_EQ(vc->tutorialButton->decodedBackgroundImage()->height, kARViewSnapshotHeight);
    ASSERT_TRUE(vc->camera.quedPhoto.has_value());
    EXPECT_EQ(vc->camera.quedPhoto->width, kARViewSnapshotWidth) << "the waiting photo keeps its full size";
    EXPECT_EQ(vc->camera.quedNode, photo);
    // While a photo waits, the main button gives way to save on the left and delete on the right,
    // so another cannot be taken from it.
    EXPECT_TRUE(vc->mainButton->isHidden());
    EXPECT_TRUE(vc->statusLabel->isHidden());
    EXPECT_EQ(vc->leftButton->backgroundImage(ControlState::normal), "Save Photo Button");
    EXPECT_EQ(vc->rightButton->backgroundImage(ControlState::normal), "Delete Photo Button");
    EXPECT_TRUE(vc->settingsView->isHidden());
    EXPECT_TRUE(vc->bookbagView->isHidden());
}

TEST_F(CameraTest, APhotoTakenOnItsSideIsAWidePlane) {
    platform->setDeviceOrientation(DeviceOrientation::landscapeLeft);
    // The two constants are passed in swapped order to make a picture wider than it is high.
    // Orientation and picture are both turned, as they would be on a device held sideways.
    snapshotter().setPicture(Image(kARViewSnapshotHeight, kARViewSnapshotWidth));
    vc->mainButtonTapped();
    const Geometry& plane = *photos().back()->geometry();
    EXPECT_FLOAT_EQ(plane.dimensions().x, 1.0f);
    EXPECT_FLOAT_EQ(plane.dimensions().y, 0.55f);
    EXPECT_EQ(plane.firstMaterial()->diffuse.image()->width, kPinnedPhotoLongSide);
}

TEST_F(CameraTest, SavingSendsTheFullPhotoToTheLibraryAndTakesThePinnedOneAway) {
    // The comma operator finishes the tap before the slot is read. The copy also keeps the node
    // alive, so it can still be asked whether it is in the scene after the save has removed it.
    const NodePtr photo = (vc->mainButtonTapped(), vc->camera.quedNode);
    vc->leftButtonTapped();

    ASSERT_EQ(library().saved().size(), 1u);
    // The full width shows that the original picture was sent and not the pinned copy, whose long
    // side was cut to 1024.
    EXPECT_EQ(library().saved().front().width, kARViewSnapshotWidth);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "Saved!");
    EXPECT_EQ(alert()->message(), "The picture was saved to your photos!");
    EXPECT_FALSE(photo->isInScene());
    EXPECT_TRUE(photos().empty()) << "a photo that left the room leaves the list";
    EXPECT_FALSE(vc->camera.quedPhoto.has_value());
    EXPECT_TRUE(vc->tutorialButton->isHidden());
    EXPECT_FALSE(vc->mainButton->isHidden());
    EXPECT_FALSE(vc->bookbagView->isHidden());
}

TEST_F(CameraTest, AFailedSaveSaysWhyAndTheSamePhotoCanBeSavedAgain) {
    // Set before the save, because the library's answer decides whether the photo is let go.
    library().setFailure(std::string("The disk is full."));
    vc->mainButtonTapped();
    const NodePtr photo = vc->camera.quedNode;
    vc->leftButtonTapped();

    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "Save error");
    EXPECT_EQ(alert()->message(), "The disk is full.");
    // After a failure nothing may be given up: the node, the list entry, the waiting picture and
    // both buttons have to remain, or the second try would have nothing to save.
    EXPECT_TRUE(photo->isInScene());
    EXPECT_EQ(photos().size(), 1u);
    EXPECT_TRUE(vc->camera.quedPhoto.has_value());
    EXPECT_EQ(vc->camera.quedNode, photo);
    EXPECT_FALSE(vc->tutorialButton->isHidden());
    EXPECT_FALSE(vc->leftButton->isHidden()) << "save is offered again";
    EXPECT_FALSE(vc->rightButton->isHidden());

    // Cleared so that the alert read below is the one from the second save and not the failure
    // still on show.
    dismissAlert();
    library().setFailure(std::nullopt);
    vc->leftButtonTapped();
    // One picture after two tries: the failed one was not recorded as saved.
    EXPECT_EQ(library().saved().size(), 1u);
    EXPECT_EQ(alert()->title(), "Saved!");
    EXPECT_FALSE(photo->isInScene());
}

TEST_F(CameraTest, DeletedAndUndonePhotosLeaveTheRoomAndTheListNewestFirst) {
    // The first two photos are pinned and the third is left waiting, so delete and undo have
    // different photos to act on. The list goes from 3 to 2 by the delete, then to 1 and 0 by two
    // undos, newest first.
    const NodePtr first = pinPhoto();
    const NodePtr second = pinPhoto();
    vc->mainButtonTapped();
    const NodePtr third = vc->camera.quedNode;
    ASSERT_EQ(photos().size(), 3u);

    vc->rightButtonTapped();  // delete the waiting one
    EXPECT_FALSE(third->isInScene());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(photos(), (std::vector<NodePtr>{first, second}));
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());

    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(second->isInScene());
    EXPECT_EQ(status(), "Removed last 3D Photo");
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Soft Tap");
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(first->isInScene());
    EXPECT_TRUE(photos().empty());
    // The undo button follows the list: it stayed while one photo was left and goes with the last.
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
}

TEST_F(CameraTest, APhotoTakenAwayAsTheShownModelLeavesTheListByTheNextFrame) {
    const NodePtr kept = pinPhoto();
    const NodePtr taken = pinPhoto();
    // As the wand leaves its last selection: the next mode showing a model removes it.
    vc->art.temporaryDecoration.model = taken;
    // This takes the node out of the scene without going through the camera, so the list is
    // brought back in step by the next frame and is checked after it.
    vc->removeTemporaryModel();
    ASSERT_FALSE(taken->isInScene());
    runFrames(1);
    EXPECT_EQ(photos(), (std::vector<NodePtr>{kept}));

    vc->art.temporaryDecoration.model = kept;
    vc->removeTemporaryModel();
    // No frame runs between the removal and this tap, so the undo may still meet an entry whose
    // node has already gone. It must drop it without announcing a removal.
    vc->rightMenuItemFourTapped();  // the undo finds nothing left to remove
    EXPECT_TRUE(photos().empty());
    EXPECT_NE(status(), "Removed last 3D Photo");
}

TEST_F(CameraTest, APinnedPhotoTappedInHomeWaitsAgainInTheCamera) {
    const NodePtr photo = pinPhoto();
    // pinPhoto has already used one exit to close the preview, so this one leaves the Camera
    // itself.
    vc->exitButtonTapped();  // to the bookbag
    vc->launchHome();
    drain();
    // Calls the preview directly where a tap in Home would. The Camera object is a temporary, so
    // what it sets has to live in the controller to be seen by the checks below.
    ASSERT_TRUE(Camera(*vc).showPhotoPreview(photo));
    EXPECT_EQ(vc->currentApp, microapps::Camera);
    EXPECT_EQ(vc->camera.quedNode, photo);
    ASSERT_TRUE(vc->camera.quedPhoto.has_value());
    // The full-size picture was let go when the preview closed; what waits now comes from the 1024
    // px texture, and that is what the save sends.
    EXPECT_EQ(vc->camera.quedPhoto->height, kPinnedPhotoLongSide) << "the pinned copy is what waits";
    vc->leftButtonTapped();
    EXPECT_EQ(library().saved().size(), 1u);
}

TEST_F(CameraTest, TheRecordingPressIsAddedOnceAndLeavesWithTheCamera) {
    EXPECT_EQ(recordingPresses(), 1);
    // If leaving did not remove the press, the check inside the loop would fail on the first
    // visit, and three returns would bring the count from 1 to 4.
    for (int visit = 0; visit < 3; ++visit) {
        vc->exitButtonTapped();
        drain();
        EXPECT_EQ(recordingPresses(), 0) << "the bookbag's main button has no recording press";
        vc->leftButtonTapped();
        drain();
    }
    EXPECT_EQ(recordingPresses(), 1);
}

TEST_F(CameraTest, TheSelfieTracksTheFaceAndItsPhotosAreNotPinned) {
    UITapGestureRecognizer doubleTap;
    vc->doubleTapped(doubleTap);
    ASSERT_EQ(vc->currentApp, microapps::Selfie);
    EXPECT_EQ(platform->session().configurationKind(), ARConfigurationKind::faceTracking);
    // Gives the new face-tracking session time to find a face before its node is needed.
    runFor(0.5);
    ASSERT_NE(vc->camera.faceNode, nullptr);
    EXPECT_FALSE(vc->camera.faceNode->childNodes().empty()) << "the face model sits on the face";
    const Matrix4 view = platform->cameraNode()->worldTransform();
    // Projects the way from camera to face onto the viewing direction, so sideways offset does not
    // count and a face behind the camera comes out negative. Seen from the origin along negative
    // z, a face at z = -0.35 gives 0.35.
    const float ahead = glm::dot(vc->camera.faceNode->worldPosition() - translationOf(view), forwardOf(view));
    EXPECT_NEAR(ahead, 0.35f, 1e-3f) << "the front camera sees the face in front of it";

    vc->rightMenuItemThreeTapped();  // front flash
    EXPECT_TRUE(vc->camera.frontFlashEnabled);
    EXPECT_EQ(vc->tutorialButton->backgroundImage(ControlState::normal), "Front Facing Flash");
    EXPECT_FLOAT_EQ(vc->tutorialButton->alpha(), 0.6f);
    vc->rightMenuItemThreeTapped();
    EXPECT_FALSE(vc->camera.frontFlashEnabled);
    EXPECT_TRUE(vc->tutorialButton->isHidden());

    vc->mainButtonTapped();  // a selfie
    // The selfie waits for save or delete like any photo, but never enters the pinned list.
    EXPECT_TRUE(photos().empty());
    ASSERT_NE(vc->camera.quedNode, nullptr);
    // A selfie's material keeps the default lighting model, whereas a pinned photo is set to
    // constant.
    EXPECT_EQ(vc->camera.quedNode->geometry()->firstMaterial()->lightingModel, Material{}.lightingModel);
    EXPECT_EQ(systemSounds().back(), 1108);
    vc->leftButtonTapped();
    EXPECT_EQ(library().saved().size(), 1u);

    // Kept so that the node can still be checked after the rear camera has taken over and the
    // controller may have dropped it.
    const NodePtr face = vc->camera.faceNode;
    // Item three switches cameras here only once the sub-panel is open; the same button was the
    // front flash above.
    vc->leftMenuItemFourTapped();  // the sub-panel
    vc->leftMenuItemThreeTapped();  // back to the rear camera
    EXPECT_EQ(vc->currentApp, microapps::Camera);
    EXPECT_EQ(platform->session().configurationKind(), ARConfigurationKind::worldTracking);
    EXPECT_FALSE(face->isInScene());
}

// A photo still waiting when the double tap switches to the Selfie is the
// Camera's pinned one; closing the Selfie's preview takes it from the room
// and from the list alike.
TEST_F(CameraTest, APinnedPhotoWaitingWhenTheSelfieClosesItsPreviewLeavesTheListToo) {
    vc->mainButtonTapped();
    const NodePtr waiting = vc->camera.quedNode;
    // Makes sure the photo is in the list to begin with, or the empty list at the end would prove
    // nothing.
    ASSERT_EQ(photos(), std::vector<NodePtr>{waiting});
    UITapGestureRecognizer doubleTap;
    vc->doubleTapped(doubleTap);
    ASSERT_EQ(vc->currentApp, microapps::Selfie);
    ASSERT_EQ(vc->camera.quedNode, waiting);
    // The exit closes the preview and stays in the Selfie. Here it removes the waiting photo,
    // while the same exit in the Camera leaves it pinned.
    vc->exitButtonTapped();
    EXPECT_FALSE(waiting->isInScene());
    EXPECT_TRUE(photos().empty());
    EXPECT_EQ(vc->currentApp, microapps::Selfie);
}

TEST_F(CameraTest, WithoutAFrontCameraTheSelfieSaysWhatItNeeds) {
    platform->simulation().setHasFrontCamera(false);
    Camera(*vc).switchToSelfie();
    // The refusal comes before any switch: the mode is still the Camera and the status line gives
    // the reason.
    EXPECT_EQ(vc->currentApp, microapps::Camera);
    EXPECT_EQ(status(), "Requires X Series Or Higher!");
}

// One row of the torch table: which of the two buttons is pressed, the torch it meets, and what
// must be seen and heard afterwards. An empty image means the button keeps the picture it had; an
// empty sound means nothing new was played.
struct TorchCase {
    const char* name;
    bool inSettings;
    bool hasTorch;
    TorchMode before;
    TorchMode after;
    std::optional<std::string> image;  // of the variant's button afterwards
    const char* statusText;
    std::optional<std::string> sound;
};

class TorchSwitchTest : public CameraTest, public ::testing::WithParamInterface<TorchCase> {};

TEST_P(TorchSwitchTest, SwitchesTheTorchAndSaysSo) {
    const TorchCase& c = GetParam();
    // Set for both kinds of row after the Camera is already open, so the button handler has to ask
    // the torch at the time of the tap.
    torch().setHasTorch(c.hasTorch);
    torch().setMode(c.before);
    UIButton* button = nullptr;
    if (c.inSettings) {
        vc->exitButtonTapped();
        vc->rightButtonTapped();  // the bookbag's settings
        drain();
        ASSERT_EQ(vc->currentApp, microapps::Settings);
        button = vc->rightMenuItemThree.get();
    } else {
        // The first tap on item four opens the sub-panel; once it is open, a tap on the same
        // button switches the torch.
        vc->leftMenuItemFourTapped();  // opens the sub-panel
        ASSERT_TRUE(vc->assistantEditorOpen);
        button = vc->leftMenuItemFour.get();
    }
    // Image and sound count are taken after the way there, since opening Settings or the sub-panel
    // may change the picture or make a sound of its own.
    const auto imageBefore = button->backgroundImage(ControlState::normal);
    const std::size_t soundsBefore = sounds().playedNames().size();
    if (c.inSettings) {
        vc->rightMenuItemThreeTapped();
    } else {
        vc->leftMenuItemFourTapped();
    }
    EXPECT_EQ(torch().torchMode(), c.after);
    EXPECT_EQ(button->backgroundImage(ControlState::normal), c.image ? c.image : imageBefore);
    EXPECT_EQ(status(), c.statusText);
    const auto played = sounds().playedNames();
    // The last name counts only if the log grew: going from 4 sounds to 5 gives the fifth, staying
    // at 4 gives nothing, which is what the rows without a torch expect.
    EXPECT_EQ(played.size() > soundsBefore ? std::optional(played.back()) : std::nullopt, c.sound);
}

// The image names what the next tap does, not the present state: CameraOn goes from off to on and
// then shows "Flash Off Buttonless". The texts for a missing torch differ in capitals between the
// two places and are compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Variants, TorchSwitchTest,
    ::testing::Values(
        TorchCase{"CameraOn", false, true, TorchMode::off, TorchMode::on, "Flash Off Buttonless", "Flashlight On",
                  "UISound - Flash On"},
        TorchCase{"CameraOff", false, true, TorchMode::on, TorchMode::off, "Flash On Buttonless", "Flashlight Off",
                  "UISound - Flash Off"},
        TorchCase{"CameraNoTorch", false, false, TorchMode::off, TorchMode::off, std::nullopt, "No flash on device.",
                  std::nullopt},
        TorchCase{"SettingsOn", true, true, TorchMode::off, TorchMode::on, "Flash Off Button", "Flashlight On",
                  "UISound - Flash On"},
        TorchCase{"SettingsOff", true, true, TorchMode::on, TorchMode::off, "Flash On Button", "Flashlight Off",
                  "UISound - Flash Off"},
        TorchCase{"SettingsNoTorch", true, false, TorchMode::off, TorchMode::off, std::nullopt, "No Flash On Device.",
                  std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CameraTest, ATorchThatCannotBeLockedIsLoggedAndLeftAlone) {
    torch().setLockFailure(std::string("The torch is busy."));
    vc->leftMenuItemFourTapped();
    // Read with the sub-panel already open, so a difference after the second tap could come only
    // from the torch switch.
    const auto image = vc->leftMenuItemFour->backgroundImage(ControlState::normal);
    vc->leftMenuItemFourTapped();
    EXPECT_EQ(torch().torchMode(), TorchMode::off);
    EXPECT_EQ(vc->leftMenuItemFour->backgroundImage(ControlState::normal), image);
    // The log line carries the lock's own reason and ends in a newline, which the comparison
    // includes.
    EXPECT_EQ(vc->vantiroCrashLog.back(), "-> Vantiro Warning: The torch is busy.\n");
}

}  // namespace
}  // namespace vantiro::testing
