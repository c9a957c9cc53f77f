// The ruler in the living room: a measurement from A to B with its line,
// label and live reading, the units and their stored key, the pointer lists,
// leaving mid-measurement, the delete button and the photo of a measurement.
#include "PointerFixture.h"

#include "tools/MeasurementNodes.h"
#include "tools/Ruler.h"

#include "platform/scene/Geometry.h"
#include "platform/services/RecordingPhotoLibrary.h"

namespace vantiro::testing {
namespace {

// Takes measurements as a user would, by moving the device and pressing the main button, and
// checks the scene nodes, labels, stored unit and photos that result. The pointer floats one metre
// ahead of the device, so moving the device by a step moves the pointer by the same step and the
// expected lengths follow directly. One press sets A and the next sets B, and until then the
// status shows the live distance. The photo cases reuse this fixture for both hands and both
// choices.
class RulerTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
        // Up at the featureless ceiling: nothing is hit, so the pointer
        // floats exactly 1 m ahead and moves with the device.
        aimFrom({0, 0, 0});
        ASSERT_TRUE(vc->launch(microapps::Ruler));
        runFrames(1);
    }

    void aimFrom(const Vector3& eye) { look(eye, eye + Vector3(0, 0.5f, -1)); }
    // Must use the same direction as aimFrom. Normalising it makes the offset exactly the
    // pointer's one metre.
    Vector3 ahead(const Vector3& eye) const { return eye + glm::normalize(Vector3(0, 0.5f, -1)); }
    const RulerState& ruler() const { return vc->ruler; }
    RecordingPhotoLibrary& library() { return dynamic_cast<RecordingPhotoLibrary&>(*platform->services().photos); }
    std::optional<std::string> pointerColour() const { return rulerColourName(*ruler().currentRulerPointer); }

    // A from where the device stands now, B after moving it by `step`.
    void measure(const Vector3& step) {
        // The same button sets either point, so this expects no A to be waiting; otherwise the
        // first press would finish that older measurement. The device must also still be at the
        // origin for `step` to be the measured length.
        vc->mainButtonTapped();
        aimFrom(step);
        vc->mainButtonTapped();
    }
};

TEST_F(RulerTest, TwoPointsMakeALabelledLineAndTheReadingReturnsToTheTitle) {
    EXPECT_EQ(status(), "3D Ruler");
    EXPECT_EQ(pointerColour(), "red");
    expectNear(ruler().currentRulerPointer->worldPosition(), ahead({0, 0, 0}));

    vc->mainButtonTapped();
    EXPECT_EQ(ruler().measurementA->name(), "A");
    EXPECT_EQ(pointerColour(), "blue");
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Vantiro Anchor Button");
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());

    // Half a metre is 0.5 / 0.0254 = 19.69 inches, and it shows without a press.
    aimFrom({0.5f, 0, 0});
    EXPECT_EQ(status(), "19.69 IN") << "the live reading follows the pointer";

    aimFrom({1.0f, 0, 0});
    vc->mainButtonTapped();
    EXPECT_EQ(status(), "39.37 IN");
    EXPECT_EQ(pointerColour(), "red");
    // The name A marks a point that waits for its partner, so an empty name means the measurement
    // is closed.
    EXPECT_TRUE(ruler().measurementA->name().empty());
    const Node& line = *ruler().measurementLine;
    EXPECT_TRUE(line.isInScene());
    EXPECT_EQ(line.geometry()->kind(), GeometryKind::cylinder);
    EXPECT_FLOAT_EQ(line.geometry()->dimensions().y, 1.0f);
    // A cylinder is placed by its middle, here halfway between x = 0 and x = 1.
    expectNear(line.worldPosition(), ahead({0.5f, 0, 0}));
    const Node& label = *ruler().measurementValueLabelNode;
    ASSERT_NE(label.geometry()->textParameters(), nullptr);
    EXPECT_EQ(label.geometry()->textParameters()->string, "39.37 IN");
    EXPECT_EQ(rulerColourName(label), "white");
    expectNear(label.scale(), {0.05f, 0.05f, 0.05f});
    ASSERT_EQ(label.constraints().size(), 1u);
    EXPECT_EQ(label.constraints().front(), vc->billboardConstraint);

    // The finished reading stays for about three seconds before the title returns, while the line
    // itself has no time limit.
    runFor(3.1);
    EXPECT_EQ(status(), "3D Ruler");
    EXPECT_TRUE(line.isInScene()) << "a finished measurement stays in the room";

    vc->mainButtonTapped();  // the next measurement clears the last
    EXPECT_FALSE(line.isInScene());
    EXPECT_FALSE(label.isInScene());
}

TEST_F(RulerTest, TwoTapsInOnePlaceReadZeroAtAYellowDot) {
    measure({0, 0, 0});
    EXPECT_EQ(status(), "0.0 IN");
    EXPECT_EQ(ruler().measurementLine->geometry()->kind(), GeometryKind::sphere);
    EXPECT_EQ(rulerColourName(*ruler().measurementLine), "yellow");
}

TEST_F(RulerTest, TheUnitSwitchesLiveIsStoredAndEarlierLabelsKeepTheirs) {
    measure({0.2f, 0, 0});
    // Keeps hold of the first label's node, because the second measurement puts its own in the
    // ruler's state.
    const NodePtr firstLabel = ruler().measurementValueLabelNode;
    vc->mainButtonTapped();  // A of a second measurement
    // The second A was set at x = 0.2, so the distance is again 0.2 m: 7.87 IN, or 20.0 CM after
    // the switch.
    aimFrom({0.4f, 0, 0});
    EXPECT_EQ(status(), "7.87 IN");

    vc->leftMenuItemFourTapped();  // open the sub-panel
    EXPECT_EQ(vc->leftMenuItemFour->title(ControlState::normal), "IN");
    // The first press of this button only opened the sub-panel; the unit changes on a press made
    // while it is open.
    vc->leftMenuItemFourTapped();  // switch
    EXPECT_EQ(vc->leftMenuItemFour->title(ControlState::normal), "CM");
    EXPECT_EQ(status(), "Centimeters");
    EXPECT_TRUE(platform->defaults().boolForKey("centiMode"));
    // The unit's name gives way to the live reading on the next frame, because a point A is still
    // waiting.
    runFrames(1);
    EXPECT_EQ(status(), "20.0 CM");

    Ruler(*vc).tap();  // a tap on the view closes the sub-panel
    EXPECT_FALSE(vc->assistantEditorOpen);
    vc->mainButtonTapped();
    EXPECT_EQ(ruler().measurementValueLabelNode->geometry()->textParameters()->string, "20.0 CM");
    EXPECT_EQ(firstLabel->geometry()->textParameters()->string, "7.87 IN");

    construct();  // a new start reads the stored unit
    vc->viewDidLoad();
    vc->viewWillAppear();
    EXPECT_TRUE(vc->ruler.centimeterMode);
}

TEST_F(RulerTest, ThePointerIsListedOnceHoweverManyFramesPass) {
    // Many frames update the pointer in this second, and an update that added it to the lists each
    // time would make them grow.
    runFor(1.0);
    EXPECT_EQ(vc->pointer.pointersInScene.size(), 1u);
    EXPECT_EQ(ruler().rulerNodes.size(), 1u);
    EXPECT_EQ(vc->pointer.pointersInScene.back(), ruler().currentRulerPointer);
}

TEST_F(RulerTest, LeavingWithAWaitingPointAForgetsIt) {
    vc->mainButtonTapped();
    vc->exitButtonTapped();
    drain();
    EXPECT_FALSE(ruler().currentRulerPointer->isInScene());
    ASSERT_TRUE(vc->launch(microapps::Ruler));
    // With A still remembered, this move would show a live reading of 0.3 m, or 11.81 IN, instead
    // of the title.
    aimFrom({0.3f, 0, 0});
    drain();
    EXPECT_TRUE(ruler().measurementA->name().empty());
    EXPECT_EQ(status(), "3D Ruler") << "no reading from a point left behind";
    // If the old A were still waiting, this press would set B and leave the name empty.
    vc->mainButtonTapped();
    EXPECT_EQ(ruler().measurementA->name(), "A") << "the next tap starts afresh";
}

TEST_F(RulerTest, DeleteClearsAWaitingPointAndHidesItself) {
    vc->mainButtonTapped();
    // Taken after the press that sets A, so only feedback from the delete can raise the count.
    const std::size_t feltBefore = haptics().selectionCount();
    vc->rightMenuItemFourTapped();
    EXPECT_TRUE(ruler().measurementA->name().empty());
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
    EXPECT_EQ(pointerColour(), "red");
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "3D Ruler");
    EXPECT_GT(haptics().selectionCount(), feltBefore);
}

// Saving sits on the left for right-handers and on the right for left-handers, so `saved` is true
// exactly when `pressLeft` and `leftHanded` differ.
struct PhotoCase {
    const char* name;
    bool leftHanded;
    bool pressLeft;
    bool saved;
};

class RulerPhotoTest : public RulerTest, public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(RulerPhotoTest, ThePhotoOfAMeasurementIsSavedOrDeletedAndTheRulerComesBack) {
    const PhotoCase& c = GetParam();
    // Set before the camera opens, so that the save and delete buttons are laid out for this hand.
    vc->leftyMode = c.leftHanded;
    measure({0.5f, 0, 0});
    // The sub-panel has to be open before the next button acts as the camera.
    vc->leftMenuItemFourTapped();   // the sub-panel
    vc->leftMenuItemThreeTapped();  // the camera
    EXPECT_TRUE(ruler().currentRulerPointer->isHidden());
    // The photo waits here until one of the side buttons decides its fate, and either choice must
    // empty it.
    ASSERT_TRUE(vc->camera.quedPhoto.has_value());
    EXPECT_FALSE(vc->tutorialButton->isHidden());
    EXPECT_TRUE(vc->exitButton->isHidden());
    EXPECT_EQ((c.leftHanded ? vc->rightButton : vc->leftButton)->backgroundImage(ControlState::normal),
              "Save Photo Button");

    if (c.pressLeft) {
        vc->leftButtonTapped();
    } else {
        vc->rightButtonTapped();
    }
    // The fixture is set up anew for each case, so the count starts at zero.
    EXPECT_EQ(library().saved().size(), c.saved ? 1u : 0u);
    EXPECT_FALSE(vc->camera.quedPhoto.has_value());
    EXPECT_TRUE(vc->tutorialButton->isHidden());
    // The views have different types, so the list names their common base, which gives one loop
    // over plain borrowed pointers.
    for (const UIView* shown : std::initializer_list<const UIView*>{vc->exitButton.get(), vc->statusLabel.get(),
                                                                    vc->mainButton.get(), vc->bookbagView.get(),
                                                                    vc->rightMenuItemFour.get()}) {
        EXPECT_FALSE(shown->isHidden());
    }
    EXPECT_FALSE(ruler().currentRulerPointer->isHidden());
    EXPECT_TRUE(ruler().measurementLine->isInScene()) << "the photo leaves the measurement alone";
}

// All four pairings of hand and button are listed. The names become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hands, RulerPhotoTest,
                         ::testing::Values(PhotoCase{"RightHandSaves", false, true, true},
                                           PhotoCase{"RightHandDeletes", false, false, false},
                                           PhotoCase{"LeftHandSaves", true, false, true},
                                           PhotoCase{"LeftHandDeletes", true, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantiro::testing
