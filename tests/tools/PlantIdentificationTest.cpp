// Plant identification: the text a pass makes and the label read back from
// it, the classification loop over the camera image (one pass at a time,
// ended by leaving, never two loops), a missing model, the prediction
// cursor; the trainer's bursts, saving (also when some saves fail) and erasing.
#include "PointerFixture.h"

#include "tools/ClassificationText.h"
#include "tools/ImageCrop.h"

#include "platform/services/RecordingImageClassifier.h"
#include "platform/services/RecordingPhotoLibrary.h"

#include <algorithm>

namespace vantiro::testing {
namespace {

// --- the text of a pass and its label ---

TEST(ClassificationTextTest, APassShowsTheBestTwoObservationsOrSaysWhatWentWrong) {
    // An empty optional is itself an expectation: that pass must leave the field unset.
    // Observations fill only the text, while an empty list or an error fills only the status and
    // the console line.
    struct Row {
        const char* name;
        ClassificationResult result;
        std::optional<std::string> text, status, console;
    };
    // Confidences are shown with two decimals, so 0.912 reads 0.91 and 0.061 reads 0.06. The third
    // observation, Wall, must not appear.
    const std::vector<Row> rows = {
        {"three observations, two lines",
         std::vector<Classification>{{"Plant", 0.912f}, {"Rock", 0.061f}, {"Wall", 0.027f}},
         "Plant - 0.91\nRock - 0.06", std::nullopt, std::nullopt},
        {"one observation, one line", std::vector<Classification>{{"daisy", 0.87f}}, "daisy - 0.87", std::nullopt,
         std::nullopt},
        {"no observation", std::vector<Classification>{}, std::nullopt, "No Results", "No results"},
        {"an error", ClassificationError{"model busy"}, std::nullopt, "Error", "Error: model busy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ClassificationOutcome outcome = describeClassification(row.result);
        EXPECT_EQ(outcome.predictionText, row.text);
        EXPECT_EQ(outcome.status, row.status);
        EXPECT_EQ(outcome.consoleLine, row.console);
    }
}

TEST(ClassificationTextTest, TheLabelEndsAtTheFirstHyphenOrCommaWithoutTheSpacesBeforeIt) {
    // The cut ignores what the hyphen is for, so a hyphenated name loses its tail. Text without a
    // hyphen or comma is returned whole, and text that starts with one gives an empty label.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"daisy - 0.87", "daisy"},
        {"Black-eyed Susan - 0.87", "Black"},  // every letter before the cut stays
        {"Rose, red - 0.50", "Rose"},
        {"Plant - 0.91\nRock - 0.06", "Plant"},
        {"Fern", "Fern"},
        {"- 0.10", ""},
    };
    for (const auto& [text, label] : rows) EXPECT_EQ(predictionLabel(text), label) << text;
}

TEST(ImageCropTest, TheClassifierSeesTheCentredSquareAndAScanKeepsTheLowerHalf) {
    Image image(4, 6);
    // Each row carries its own number in its first byte, so the first pixel of a crop tells which
    // row the crop starts at. For the 4 by 6 image the square starts at (6 - 4) / 2 = 1.
    for (int y = 0; y < image.height; ++y) image.pixel(0, y)[0] = static_cast<std::uint8_t>(y);
    const Image square = centreSquare(image);
    EXPECT_EQ(square.width, 4);
    EXPECT_EQ(square.height, 4);
    EXPECT_EQ(square.pixel(0, 0)[0], 1) << "one row cut above, one below";
    const Image lower = lowerHalf(image);
    EXPECT_EQ(lower.height, 3);
    EXPECT_EQ(lower.pixel(0, 0)[0], 3);
    // An odd height shows which half gets the extra row: of 5 rows 3 are removed and 2 kept.
    EXPECT_EQ(lowerHalf(Image(2, 5)).height, 2) << "round(2.5) = 3 rows go";
}

// --- Predict ---

class PredictTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
        platform->session().setCapturedImageProvider([] { return Image(360, 780); });
        // Rock stands before the more confident Plant, so a status of Plant shows that the label
        // is chosen by confidence and not by place in the list.
        classifier().setObservations({{"Rock", 0.06f}, {"Plant", 0.91f}});
        lookAtWall();
    }

    // The cast to a reference throws if another kind of classifier is installed. The pointer is
    // dereferenced first, so this must not be called once a test has reset the classifier.
    RecordingImageClassifier& classifier() {
        return dynamic_cast<RecordingImageClassifier&>(*platform->services().classifier);
    }
    void enterPredict() {
        ASSERT_TRUE(vc->launch(microapps::Predict));
        ASSERT_EQ(vc->currentApp, microapps::Predict);
    }
    // Counts the line logged when a pass finds that its loop should stop, which makes it the
    // number of loops that have ended.
    std::size_t loopEnds() const {
        return static_cast<std::size_t>(std::count(vc->consoleLines().begin(), vc->consoleLines().end(),
                                                   "Looped CoreML outside of the Prediction app"));
    }
};

TEST_F(PredictTest, ClassifiesTheCameraImageOnePassPerFrameAndShowsTheBestLabel) {
    enterPredict();
    EXPECT_EQ(status(), "PlantID");
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Search");
    EXPECT_EQ(classifier().passes(), 0u) << "the pass runs on the classification queue, not in the entry";

    // The exact count matters: a second loop running alongside would give more than one pass per
    // frame.
    runFrames(5);
    EXPECT_EQ(classifier().passes(), 5u) << "each pass queues the next when it is done: one in flight";
    // The provider's 360 by 780 image must reach the classifier already cropped to its centred
    // square.
    for (const auto& size : classifier().imageSizes()) EXPECT_EQ(size, std::make_pair(360, 360));
    EXPECT_EQ(vc->plantID.latestPrediction, "Plant");
    EXPECT_EQ(status(), "Plant");
    EXPECT_EQ(vc->plantID.classificationPasses, 5);

    // The loop reads the classifier afresh on each pass, so one frame is enough for the new best
    // label to show.
    classifier().setObservations({{"Wall", 0.7f}, {"Plant", 0.2f}});
    runFrames(1);
    EXPECT_EQ(status(), "Wall");
}

TEST_F(PredictTest, ATapPinsTheCursorWithTheLatestLabelAndItsSound) {
    enterPredict();
    runFrames(2);
    tapAt(centre());
    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    EXPECT_EQ(cursorsInSceneGraph(), 1);
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Prediction Confirmed");
    expectNear(vc->pointer.cursorsInScene.back()->position(), vc->featurePointAtCentre());

    // With Wall as the latest label, the tap plays the cursor sound instead of the confirmation
    // heard for Plant. The frame in between is needed, since a tap uses the label of the last
    // finished pass.
    classifier().setObservations({{"Wall", 0.8f}, {"Rock", 0.1f}});
    runFrames(1);
    tapAt(centre());
    EXPECT_EQ(sounds().playedNames().back(), "UISound - 6DOF Cursor");
    EXPECT_EQ(cursorsInSceneGraph(), 1) << "the new cursor replaces the old one in the scene";
}

TEST_F(PredictTest, AnErrorOrNoResultIsShownAndTheLoopGoesOn) {
    classifier().setError("model busy");
    enterPredict();
    runFrames(2);
    EXPECT_EQ(status(), "Error");
    EXPECT_NE(std::find(vc->consoleLines().begin(), vc->consoleLines().end(), "Error: model busy"),
              vc->consoleLines().end());

    // Setting observations also replaces the error set above. The pass count of 3 is then two
    // failed passes and one empty one, which shows that neither outcome stops the loop.
    classifier().setObservations({});
    runFrames(1);
    EXPECT_EQ(status(), "No Results");
    EXPECT_EQ(classifier().passes(), 3u);
    EXPECT_EQ(vc->plantID.latestPrediction, "\xE2\x80\xA6") << "only a prediction changes the latest label";
}

TEST_F(PredictTest, WithoutAModelPredictSaysErrorAndRunsNoLoop) {
    // The classifier goes before Predict is entered, because the entry is where its absence has to
    // be noticed. No request is built, so no pass is ever counted.
    platform->services().classifier.reset();
    enterPredict();
    runFrames(3);
    EXPECT_EQ(status(), "Error");
    EXPECT_TRUE(vc->plantID.visionRequests.empty());
    EXPECT_EQ(vc->plantID.classificationPasses, 0);
    // Only part of the line is matched, so the rest of its wording may change freely.
    EXPECT_TRUE(std::any_of(vc->vantiroCrashLog.begin(), vc->vantiroCrashLog.end(),
                            [](const std::string& line) { return line.find("PlantID model") != std::string::npos; }));
    vc->exitButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Home) << "the rest of the system goes on";
}

TEST_F(PredictTest, AResultArrivingAfterPredictWasLeftIsDropped) {
    enterPredict();
    // The pass runs on its queue and posts its result; the user leaves
    // before the main thread takes it.
    ASSERT_EQ(vc->plantID.dispatchQueueML->runPending(), 1u);
    // The order matters here: the result is already waiting for the main thread, and nothing
    // drains it until the ruler is open.
    vc->exitButtonTapped();
    ASSERT_TRUE(vc->launch(microapps::Ruler));
    // Read before the drain delivers the late result, so that any overwriting of the label would
    // show as a difference.
    const auto rulerStatus = status();
    drain();
    EXPECT_EQ(status(), rulerStatus) << "the ruler's label stays";
    EXPECT_EQ(vc->plantID.latestPrediction, "\xE2\x80\xA6");
    EXPECT_EQ(loopEnds(), 1u);
    runFrames(3);
    EXPECT_EQ(classifier().passes(), 1u) << "the loop ended with that pass";
}

TEST_F(PredictTest, EnteringAgainBeforeAPassStartsRunsOneLoop) {
    enterPredict();
    // There is no drain between leaving and entering again, so the first loop's pass is still
    // queued when the second loop starts. A check of the current app alone would find Predict open
    // and let both loops run on; the old pass has to recognise that it belongs to an earlier
    // entry.
    vc->exitButtonTapped();
    enterPredict();
    runFrames(4);
    EXPECT_EQ(classifier().passes(), 4u) << "the first loop's pass classified nothing and ended it";
    EXPECT_EQ(loopEnds(), 1u);
    EXPECT_EQ(status(), "Plant");
}

// --- the trainer ---

class TrainerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        markTutorialsComplete();
        ASSERT_TRUE(vc->launch(microapps::MLTrainer));
    }

    RecordingPhotoLibrary& library() { return dynamic_cast<RecordingPhotoLibrary&>(*platform->services().photos); }
    std::size_t scans() const { return vc->plantID.scannedTrainingData.size(); }
    // 25 scans at 0.3 s apart take 7.5 s, so 7.6 s sees a whole burst through. It presses the left
    // button itself and expects no other burst to be running.
    void burst() {
        vc->leftButtonTapped();
        runFor(7.6);
    }
};

TEST_F(TrainerTest, ABurstTakesTwentyFiveLowerHalvesOfTheViewWithTheButtonsAway) {
    EXPECT_EQ(status(), "MLTrainer");
    EXPECT_EQ(vc->leftButton->backgroundImage(ControlState::normal), "3D Camera Button");
    EXPECT_EQ(vc->rightButton->backgroundImage(ControlState::normal), "Load Save Button");
    EXPECT_EQ(vc->mainButton->backgroundImage(ControlState::normal), "Delete Photo Button");

    vc->leftButtonTapped();
    for (const auto& button : {vc->leftButton, vc->rightButton, vc->mainButton, vc->exitButton}) {
        EXPECT_TRUE(button->isHidden());
    }
    // Just past the second tick at 0.6 s and well short of the third at 0.9 s.
    runFor(0.61);
    EXPECT_EQ(scans(), 2u) << "one scan every 0.3 s";
    EXPECT_EQ(status(), "2 New Scans!");
    // Counted once the burst is under way, so haptics from the button press are left out and the
    // single extra event belongs to the rest of the burst.
    const std::size_t hapticsBefore = haptics().events().size();
    // Brings the total to 7.61 s, past the last scan at 7.5 s.
    runFor(7.0);
    EXPECT_EQ(scans(), 25u);
    EXPECT_EQ(status(), "25 New Scans!");
    EXPECT_EQ(vc->plantID.scannedTrainingData.front().width, kARViewSnapshotWidth);
    EXPECT_EQ(vc->plantID.scannedTrainingData.front().height, kARViewSnapshotHeight / 2);
    for (const auto& button : {vc->leftButton, vc->rightButton, vc->mainButton, vc->exitButton}) {
        EXPECT_FALSE(button->isHidden());
    }
    EXPECT_EQ(haptics().events().size(), hapticsBefore + 1);
    EXPECT_FALSE(vc->plantID.scanTimer->isValid());

    burst();
    EXPECT_EQ(status(), "50 New Scans!") << "scans add up across bursts";
}

TEST_F(TrainerTest, SavingWritesEveryScanOrKeepsTheOnesThatFailed) {
    // With nothing scanned, the save must stop before it reaches the library, which is why
    // attempts are counted and not just saved pictures.
    vc->rightButtonTapped();
    EXPECT_EQ(status(), "No Data to Save!");
    EXPECT_EQ(library().attempts(), 0u);

    burst();
    vc->rightButtonTapped();
    EXPECT_EQ(library().saved().size(), 25u);
    EXPECT_EQ(status(), "Saved 25 Scans to Photos!");
    EXPECT_EQ(scans(), 0u);

    burst();
    // The number is how many saves succeed before the failure sets in. Of the 25 scans 20 get
    // through, so the library grows from 25 to 45 and 5 scans stay behind.
    library().setFailure(std::string("disk full"), 20);
    vc->rightButtonTapped();
    EXPECT_EQ(status(), "Saved 20 of 25");
    EXPECT_EQ(library().saved().size(), 45u);
    EXPECT_EQ(scans(), 5u) << "the failed scans wait to be saved again";

    library().setFailure(std::nullopt);
    // Only the 5 kept scans are written. A total of 50 shows that none was lost and none was saved
    // twice.
    vc->rightButtonTapped();
    EXPECT_EQ(status(), "Saved 5 Scans to Photos!");
    EXPECT_EQ(library().saved().size(), 50u);
}

TEST_F(TrainerTest, EraseForgetsEveryScanAndTheExitStopsABurst) {
    burst();
    vc->mainButtonTapped();
    EXPECT_EQ(scans(), 0u);
    EXPECT_EQ(status(), "Erased All Data!");
    // The message is temporary, and the title is back after about two seconds.
    runFor(2.1);
    EXPECT_EQ(status(), "MLTrainer");

    vc->leftButtonTapped();
    // Long enough for the scan at 0.3 s but not the one at 0.6 s, so the exit falls in the middle
    // of a burst.
    runFor(0.35);
    vc->exitButtonTapped();
    const std::size_t taken = scans();
    // A timer still running would add six more scans in these two seconds.
    runFor(2.0);
    EXPECT_EQ(scans(), taken);
    EXPECT_FALSE(vc->plantID.scanTimer->isValid());
}

}  // namespace
}  // namespace vantiro::testing
