// The doubles other layers' tests lean on: where they hold state or defer
// answers, they must behave like the real services.
#include "platform/services/RecordingAudioEngine.h"
#include "platform/services/RecordingImageClassifier.h"
#include "platform/services/RecordingPhotoLibrary.h"
#include "platform/services/RecordingScreenRecorder.h"
#include "platform/services/RecordingTorch.h"
#include "platform/services/WebView.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(RecordingScreenRecorderTest, HoldsHandlersUntilTheTestAnswers) {
    RecordingScreenRecorder recorder;
    std::vector<std::string> heard;
    // value_or turns "no error" into the word "started", so one list keeps successes and failures
    // in the order they were heard.
    recorder.startRecording([&](std::optional<std::string> error) { heard.push_back(error.value_or("started")); });
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(heard.empty());
    // answerStart without a text means success, and only now does the state change; the request
    // alone left isRecording false.
    ASSERT_TRUE(recorder.answerStart());
    EXPECT_TRUE(recorder.isRecording());

    recorder.stopRecording([&](bool preview, std::optional<std::string>) {
        heard.push_back(preview ? "preview" : "no preview");
    });
    ASSERT_TRUE(recorder.answerStop(true));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(recorder.answerStop(false));  // nothing waits any more

    recorder.startRecording([&](std::optional<std::string> error) { heard.push_back(error.value_or("started")); });
    // A text makes the answer a refusal: the handler hears it and the recorder stays stopped.
    recorder.answerStart("user declined");
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "preview", "user declined"}));
    // Calls are noted when they are made, not when they are answered, so the refused start is
    // listed too.
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"start", "stop", "start"}));
}

TEST(RecordingAudioEngineTest, EndsSoundsAfterTheirSetDuration) {
    RecordingAudioEngine engine;
    // Only this name is given a duration. The other one played below has none and yields kNoSound,
    // as a missing file would.
    engine.setDuration("art.scnassets/#Music/Song.mp3", 3.0);
    int finished = 0;
    PlayOptions options;
    options.onFinished = [&] { ++finished; };
    // Puts the start of the song at time 0, so with a duration of 3.0 it is still active at 2.9
    // and over at exactly 3.0.
    engine.update(0.0);
    const SoundHandle song = engine.play("art.scnassets/#Music/Song.mp3", options);
    EXPECT_EQ(engine.play("art.scnassets/#Music/Missing.mp3"), kNoSound);
    engine.update(2.9);
    EXPECT_TRUE(engine.isActive(song));
    engine.update(3.0);
    EXPECT_FALSE(engine.isActive(song));
    EXPECT_EQ(finished, 1);
    // The play that returned kNoSound is recorded as well.
    EXPECT_EQ(engine.calls(), (std::vector<std::string>{"play(art.scnassets/#Music/Song.mp3)",
                                                       "play(art.scnassets/#Music/Missing.mp3)"}));
}

TEST(RecordingTorchTest, RecordsTheConfigurationSequenceAndFailures) {
    RecordingTorch torch;
    torch.setLockFailure("busy");
    std::string error;
    EXPECT_FALSE(torch.lockForConfiguration(&error));
    EXPECT_EQ(error, "busy");
    // A set failure stays in force until it is cleared with nullopt; without this the next lock
    // would fail too.
    torch.setLockFailure(std::nullopt);
    torch.setTurnOnFailure("overheated");
    ASSERT_TRUE(torch.lockForConfiguration());
    // Turning on fails while the lock is held, so the mode stays off and the unlock is still due
    // afterwards.
    EXPECT_FALSE(torch.setTorchModeOnWithLevel(1.0f, &error));
    EXPECT_EQ(torch.torchMode(), TorchMode::off);
    torch.unlockForConfiguration();
    // Both lock attempts appear, the failed one included, and the level is written with two
    // decimals.
    EXPECT_EQ(torch.calls(),
              (std::vector<std::string>{"lock", "lock", "setTorchModeOnWithLevel(1.00)", "unlock"}));
}

TEST(RecordingPhotoLibraryTest, KeepsSavedImagesAndFailsOnRequest) {
    RecordingPhotoLibrary library;
    std::vector<std::optional<std::string>> answers;
    const auto remember = [&](std::optional<std::string> error) { answers.push_back(std::move(error)); };
    library.saveImage(Image(2, 1), remember);
    library.setFailure("disk full");
    library.saveImage(Image(3, 1), remember);
    library.setFailure(std::nullopt);
    library.saveImage(Image(4, 1), {});
    ASSERT_EQ(library.saved().size(), 2u);
    // The picture of width 3 failed and was not kept, so the one of width 4 moves up to index 1.
    // It still counts as an attempt, which gives three attempts for two saved pictures.
    EXPECT_EQ(library.saved()[1].width, 4);
    EXPECT_EQ(library.attempts(), 3u);
    // Only two answers, because the third save was given no completion.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt, "disk full"}));
}

TEST(RecordingImageClassifierTest, AnswersBestFirst) {
    RecordingImageClassifier classifier;
    // Given out of order on purpose: the answer must be sorted by falling confidence, 0.7, 0.2,
    // 0.1.
    classifier.setObservations({{"fern", 0.2f}, {"rose", 0.7f}, {"ivy", 0.1f}});
    const auto result = classifier.classify(Image(8, 6));
    const auto* observations = std::get_if<std::vector<Classification>>(&result);
    ASSERT_TRUE(observations);
    EXPECT_EQ(*observations, (std::vector<Classification>{{"rose", 0.7f}, {"fern", 0.2f}, {"ivy", 0.1f}}));
    classifier.setError("model busy");
    EXPECT_TRUE(std::holds_alternative<ClassificationError>(classifier.classify(Image(1, 1))));
    // The size is noted even for the pass that ends in an error.
    EXPECT_EQ(classifier.imageSizes(), (std::vector<std::pair<int, int>>{{8, 6}, {1, 1}}));
    EXPECT_EQ(classifier.modelName(), "PlantID");
    EXPECT_EQ(classifier.passes(), 2u);
}

// Left to itself, the recorder answers on the next update (frame), never
// inside the call; a handler that calls again is answered one frame later.
TEST(RecordingScreenRecorderTest, AnswersOnTheNextUpdateWithTheStartErrorIfOneIsSet) {
    RecordingScreenRecorder recorder;
    std::vector<std::string> heard;
    // Captures by reference so that the stop handler below can start again from inside its own
    // answer.
    const auto start = [&] {
        recorder.startRecording([&](std::optional<std::string> error) { heard.push_back(error.value_or("started")); });
    };
    start();
    EXPECT_TRUE(heard.empty());
    recorder.update(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"started"});
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.file(), "recording-1.mp4");

    recorder.stopRecording([&](bool preview, std::optional<std::string> error) {
        heard.push_back(preview ? "preview" : error.value_or("no preview"));
        start();  // answered on the frame after this one
    });
    recorder.update(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "preview"}));
    EXPECT_FALSE(recorder.isRecording());
    // The start made inside the stop handler is not answered by the update that is running: it
    // still waits here, and `heard` has only two entries.
    EXPECT_EQ(recorder.waitingStarts(), 1u);

    // The start was already waiting when this error is set and is still refused with it, so the
    // error is looked up when answering, not when asking.
    recorder.setStartError("Recording is not available right now.");
    recorder.update(3.0);
    EXPECT_EQ(heard.back(), "Recording is not available right now.");
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.file(), "recording-1.mp4");  // the last recording's file stays

    recorder.stopRecording([&](bool preview, std::optional<std::string> error) {
        heard.push_back(preview ? "preview" : error.value_or("no preview"));
    });
    recorder.update(4.0);
    // Stopping with nothing recorded is answered one update later like any other stop, with an
    // error text and no preview.
    EXPECT_EQ(heard.back(), "not recording");
    // Refused requests count too: one start succeeded and one failed, and the same goes for the
    // stops.
    EXPECT_EQ(recorder.startCount(), 2u);
    EXPECT_EQ(recorder.stopCount(), 2u);
}

TEST(RecordingWebViewTest, LoadsCompleteOnTheNextUpdateAndEveryRequestIsKept) {
    RecordingWebView page;
    EXPECT_EQ(page.currentUrl(), std::nullopt);
    page.loadRequest("https://example.org/", 12.0);
    EXPECT_TRUE(page.isLoading());
    page.update(1.0);
    EXPECT_FALSE(page.isLoading());
    page.loadRequest("https://example.org/credits");
    page.update(2.0);
    EXPECT_FALSE(page.isLoading());
    // The address follows the latest load, while requests() below keeps both in order.
    EXPECT_EQ(page.currentUrl(), "https://example.org/credits");
    ASSERT_EQ(page.requests().size(), 2u);
    EXPECT_EQ(page.requests()[0].url, "https://example.org/");
    EXPECT_EQ(page.requests()[0].timeoutSeconds, 12.0);
    // The second request named no timeout, so this is the default.
    EXPECT_EQ(page.requests()[1].timeoutSeconds, 60.0);
}

// Classification runs on the classification queue, its answer on the main
// queue: with a manual queue both land in the first frame after the request.
TEST(ClassifyOnQueueTest, ClassifiesOnTheQueueAndAnswersOnTheMainQueueInTheNextFrame) {
    ManualClock clock;
    RunLoop loop(clock);
    SerialQueue classification("classification", SerialQueue::Mode::Manual);
    // Ties the manual queue to the loop, so that runFrame also runs the classification work;
    // otherwise the test would have to call runPending itself.
    loop.drainEveryFrame(classification);
    RecordingImageClassifier classifier;
    classifier.setObservations({{"fern", 0.25f}, {"rose", 0.75f}});

    // Must outlive the frame below, since the handler fills it by reference long after
    // classifyOnQueue has returned.
    std::vector<Classification> answer;
    classifyOnQueue(classifier, classification, loop, Image(299, 299), [&](ClassificationResult result) {
        answer = std::get<std::vector<Classification>>(result);
    });
    // The call only queues the work; the classifier has not been asked yet.
    EXPECT_EQ(classifier.passes(), 0u);
    // One frame is enough only if the classification queue is drained before the main queue,
    // because the first posts the answer that the second delivers.
    loop.runFrame();
    EXPECT_EQ(classifier.passes(), 1u);
    EXPECT_EQ(answer, (std::vector<Classification>{{"rose", 0.75f}, {"fern", 0.25f}}));
    EXPECT_EQ(classifier.imageSizes(), (std::vector<std::pair<int, int>>{{299, 299}}));
}

}  // namespace
}  // namespace vantiro
