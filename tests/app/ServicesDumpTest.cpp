// What a script sees of the platform's services, on a small app that uses
// each of them once at start-up: node audio on the camera, a web load, a
// screen recording, a classification on a queue of its own, a named timer
// and a saved world-map file. It reports what the services answered and
// which way it finds the device held.
#include "app/CommandLine.h"
#include "app/HostedApp.h"

#include "platform/Platform.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/services/RecordingImageClassifier.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantiro {
namespace {

// Every request is made in the constructor, before the first frame. The answers arrive later
// through callbacks that fill recorderAnswer_ and best_, and state() shows whichever values they
// have at the time of a dump.
class ServicesApp final : public HostedApp {
public:
    explicit ServicesApp(Platform& platform) : platform_(platform), queue_(platform.makeSerialQueue("classification")) {
        auto ambience = AudioSource::make("art.scnassets/#Ambiance/Ambiance - Cricket.mp3");
        ambience->loops = true;
        ambience->volume = 0.4f;
        platform.cameraNode()->addAudioPlayer(AudioPlayer::make(ambience));

        DeviceServices& services = platform.services();
        services.webView->loadRequest("https://example.org/credits", 15.0);
        services.screenRecorder->startRecording([this](std::optional<std::string> error) {
            // An absent error means that recording began, so it is reported as started.
            recorderAnswer_ = error.value_or("started");
        });
        // Observations can only be set on the recording classifier; with another kind this step is
        // skipped.
        if (auto* recording = dynamic_cast<RecordingImageClassifier*>(services.classifier.get())) {
            // The weaker guess is given first on purpose. The callback below takes the front of
            // the list, so it gets rose only if the observations come back ordered by confidence.
            recording->setObservations({{"fern", 0.3f}, {"rose", 0.6f}});
        }
        // The queue does the classifying and the run loop delivers the result, which is why the
        // guess is still empty in a dump taken before any frame. A result that isn't a list of
        // observations leaves best_ as it was.
        classifyOnQueue(*services.classifier, *queue_, platform.runLoop(), Image(4, 4), [this](ClassificationResult result) {
            if (auto* observations = std::get_if<std::vector<Classification>>(&result)) best_ = observations->front().identifier;
        });
        // Due in 60 seconds, far beyond the few frames these scripts run, so it is still pending
        // whenever a dump lists the timers.
        platform.runLoop().scheduledTimer(60.0, false, [](Timer&) {}, "saveReminder");
        // Five bytes that are not a world map, so the dump has to report a file that exists and
        // can't be read as one.
        writeFileAtomically(platform.paths().documents / "worldMapURLB", "a map");
    }

    UIButton* elementNamed(std::string_view) const override { return nullptr; }

    nlohmann::json state() const override {
        return {{"recorderAnswer", recorderAnswer_},
                {"bestGuess", best_},
                {"heldAs", std::string(deviceOrientationName(platform_.deviceOrientation()))},
                {"debugOptions", 0}};
    }

private:
    Platform& platform_;
    std::unique_ptr<SerialQueue> queue_;
    // Tells a request that has not been answered apart from both possible answers.
    std::string recorderAnswer_ = "waiting";
    std::string best_;
};

struct Run {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string errors;
};

// An injected service error comes in through extra, as an ordinary command line option.
Run run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"--headless", "--script", "-"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::istringstream in(script);
    std::ostringstream out, err;
    Run result;
    result.status = runCommandLine(
        arguments, [](Platform& platform) { return std::make_unique<ServicesApp>(platform); }, in, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.dumps.push_back(nlohmann::json::parse(line));
    result.errors = err.str();
    return result;
}

// The same fields are compared before and after a single frame. The third dump follows a change of
// orientation and one more frame.
TEST(ServicesDump, EachServiceAnswersOnTheNextFrameAndTheDumpShowsIt) {
    const auto result = run("dump\nframes 1\ndump\ndevice orientation landscape-left\nframes 1\ndump\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    const auto& before = result.dumps[0];
    const auto& after = result.dumps[1];

    // Before any frame: asked, not yet answered.
    EXPECT_EQ(before["recorderAnswer"], "waiting");
    // The start has already been counted although recording is still false: asking and being
    // answered are shown separately.
    EXPECT_EQ(before["recorder"], nlohmann::json::parse(R"({"recording": false, "starts": 1, "stops": 0, "file": null})"));
    EXPECT_EQ(before["elements"]["webView"]["loading"], true);
    EXPECT_EQ(before["classifier"], nlohmann::json::parse(R"({"passes": 0, "last": null})"));
    EXPECT_EQ(before["audio"], nlohmann::json::array());
    EXPECT_EQ(before["timers"], nlohmann::json::parse(R"({"saveReminder": 1})"));
    EXPECT_EQ(before["worldMaps"]["B"],
              nlohmann::json::parse(
                  R"({"exists": true, "bytes": 5, "anchors": 0, "records": 0, "error": "The file is not a world map."})"));
    EXPECT_EQ(before["worldMaps"]["A"]["exists"], false);

    // One frame later every answer is in.
    EXPECT_EQ(after["recorderAnswer"], "started");
    EXPECT_EQ(after["recorder"]["recording"], true);
    EXPECT_EQ(after["recorder"]["file"], "recording-1.mp4");
    EXPECT_EQ(after["elements"]["webView"]["loading"], false);
    EXPECT_EQ(after["elements"]["webView"]["requests"],
              nlohmann::json::parse(R"([{"url": "https://example.org/credits", "timeout": 15.0}])"));
    EXPECT_EQ(after["bestGuess"], "rose");
    // The comparison is exact, so the dump has to print the float 0.6f as 0.6 and not as the
    // longer number it becomes when widened to double. The volume below depends on the same thing.
    EXPECT_EQ(after["classifier"], nlohmann::json::parse(
                                       R"({"passes": 1, "last": [{"identifier": "rose", "confidence": 0.6},
                                                                  {"identifier": "fern", "confidence": 0.3}]})"));
    EXPECT_EQ(after["audio"], nlohmann::json::parse(
                                  R"([{"name": "art.scnassets/#Ambiance/Ambiance - Cricket.mp3", "loop": true, "volume": 0.4}])"));

    EXPECT_EQ(after["heldAs"], "portrait");
    // The app asks the platform at the time of the dump, so it sees the new orientation without
    // having been told of the change.
    EXPECT_EQ(result.dumps[2]["heldAs"], "landscape-left");
    EXPECT_EQ(result.dumps[2]["device"]["orientation"], "landscape-left");
}

// The injected text must reach the app's callback word for word, while the run itself still
// succeeds. No file is named, because recording never began.
TEST(ServicesDump, AnInjectedStartErrorIsWhatTheRecorderAnswers) {
    const auto result = run("frames 1\ndump\n", {"--recorder-start-error", "No space left for the recording."});
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    ASSERT_EQ(result.dumps.size(), 1u);
    EXPECT_EQ(result.dumps[0]["recorderAnswer"], "No space left for the recording.");
    EXPECT_EQ(result.dumps[0]["recorder"]["recording"], false);
    EXPECT_EQ(result.dumps[0]["recorder"]["file"], nullptr);
}

TEST(ServicesDump, TheRunnerPinsTheTimeZone) {
    // Sets a different zone first, so that finding UTC afterwards proves the run changed it. The
    // environment belongs to the whole process, so UTC also stays in force for whatever runs after
    // this test.
    setenv("TZ", "EST5", 1);
    tzset();
    const auto result = run("frames 1\n");
    ASSERT_EQ(result.status, kExitOk) << result.errors;
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
}

}  // namespace
}  // namespace vantiro
