// The status label's own text per mode, the tips label, the in-memory log
// and the console.
#include "ControllerFixture.h"

namespace vantiro::testing {
namespace {

using StatusAndLogTest = ControllerFixture;

TEST_F(StatusAndLogTest, RefreshLabelPutsBackEachModesText) {
    startUp();
    using Text = std::optional<std::string>;
    struct Row {
        microapps app;
        // An unset text means that the refresh must clear the label. That is a different result
        // from leaving it alone, which the marker text in the loop brings out.
        Text text;
    };
    // These are the texts for the modes' state just after start-up. Brush, SaveLoad, Settings,
    // MLTrainer and BackgroundMusic depend on further state, which the next test varies.
    const Row table[] = {
        {microapps::Home, std::nullopt},         {microapps::Camera, std::nullopt},
        {microapps::Selfie, std::nullopt},       {microapps::Palette, std::nullopt},
        {microapps::Grab, std::nullopt},         {microapps::AdvancedSettings, std::nullopt},
        {microapps::Multiplayer, std::nullopt},  {microapps::Cinematic, std::nullopt},
        {microapps::Bookbag, "Bookbag"},         {microapps::Settings, "Settings Menu"},
        {microapps::Art, "3D Art Supplies"},     {microapps::Brush, "3D Brush"},
        {microapps::Sticker, "3D Stickers"},     {microapps::Wand, "3D Wand"},
        {microapps::Safari, "Safari Mode"},      {microapps::BackgroundMusic, std::nullopt},
        {microapps::SaveLoad, "Save to Slot A"}, {microapps::Ruler, "3D Ruler"},
        {microapps::Clock, "3D Clock"},          {microapps::DevSettings, "Developer Settings"},
        {microapps::DevTools, "Developer Tools"}, {microapps::Predict, "PlantID"},
        {microapps::MLTrainer, "MLTrainer"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(microappName(row.app)));
        // The mode is set directly instead of launched, so whatever ends up in the label comes
        // from refreshLabel and not from the launch.
        vc->currentApp = row.app;
        vc->statusLabel->setText("transient");
        vc->refreshLabel();
        EXPECT_EQ(status(), "transient");  // it runs on the main queue, later
        drain();
        EXPECT_EQ(status(), row.text);
    }
}

TEST_F(StatusAndLogTest, RefreshLabelFollowsTheModesState) {
    startUp();
    // Each call writes a marker first and drains after, so the returned text is the work of this
    // one refresh and cannot be left over from an earlier call.
    auto refreshed = [&](microapps app) {
        vc->currentApp = app;
        vc->statusLabel->setText("transient");
        vc->refreshLabel();
        drain();
        return status();
    };
    vc->debugView = true;
    EXPECT_EQ(refreshed(microapps::Settings), "Developer View On");
    vc->art.brushStyle = "Neon";
    EXPECT_EQ(refreshed(microapps::Brush), "Neon Brush");
    vc->art.brushStyle = "Metallic";
    EXPECT_EQ(refreshed(microapps::Brush), "Metallic Brush");
    // Slots count from zero while the label shows letters: 0 is A, 1 is B, 2 is C.
    vc->saves.currentSaveSlot = 2;
    EXPECT_EQ(refreshed(microapps::SaveLoad), "Save to Slot C");
    // The number of scans is all that matters, so empty entries will do. With none, the label
    // reads MLTrainer, as in the table above.
    vc->plantID.scannedTrainingData.resize(3);
    EXPECT_EQ(refreshed(microapps::MLTrainer), "3 New Scans!");
    vc->art.decorationBook = {Decoration{"Fern", nullptr, 1.0, 4.0, 0.1, Surface::floorsOnly, std::nullopt},
                          Decoration{"Teapot", nullptr, 1.0, 4.0, 0.1, Surface::anySurface, std::nullopt}};
    // The index counts from zero, so 1 picks the second entry, Teapot.
    vc->art.currentDeco = 1;
    EXPECT_EQ(refreshed(microapps::Decoration), "Teapot");

    vc->media.radio.songs = {MiniSong{"a.mp3", "Orbiter", "Space Walk", "icon"}};
    vc->media.radio.currentState = RadioStates::playing;
    EXPECT_EQ(refreshed(microapps::BackgroundMusic), "Space Walk - by Orbiter");
    // The song stays in the list, so the label must go by the radio's state: a paused song is not
    // announced, and the text is cleared.
    vc->media.radio.currentState = RadioStates::paused;
    EXPECT_EQ(refreshed(microapps::BackgroundMusic), std::nullopt);
}

TEST_F(StatusAndLogTest, ModesWithoutTheirOwnTextKeepTheLabelAndSaySo) {
    startUp();
    for (microapps app : {microapps::Intro, microapps::Web, microapps::Positioning, microapps::Scaling,
                          microapps::Rotating, microapps::VR, microapps::Credits, microapps::FlightMode}) {
        SCOPED_TRACE(std::string(microappName(app)));
        vc->currentApp = app;
        vc->statusLabel->setText("kept");
        // The log is emptied for each mode because the check compares the whole list. It demands
        // exactly one line per refresh, so a second line would fail as well as a missing one.
        vc->vantiroCrashLog.clear();
        vc->refreshLabel();
        drain();
        EXPECT_EQ(status(), "kept");
        EXPECT_EQ(vc->vantiroCrashLog,
                  std::vector<std::string>{"-> Vantiro: Refreshed the label during an unknown microapp.\n"});
    }
}

TEST_F(StatusAndLogTest, TransientMessagesRefreshOnceEach) {
    startUp();
    vc->launchBookbag();
    // Two timers now run side by side, ending at 0.3 s and 1.5 s. The newer message replaces the
    // older text at once. At 0.4 s the short timer has restored Bookbag; at 1.6 s the long one
    // restores it again over the marker.
    vc->showTransientStatus("Deleted", 1.5);
    vc->showTransientStatus("No Art Selected!", 0.3);
    EXPECT_EQ(status(), "No Art Selected!");
    runFor(0.4);
    EXPECT_EQ(status(), "Bookbag");
    vc->statusLabel->setText("marker");
    runFor(1.2);
    EXPECT_EQ(status(), "Bookbag");  // the older message's timer was not cancelled
    vc->statusLabel->setText("marker");
    runFor(2.0);
    EXPECT_EQ(status(), "marker");  // and each refreshes only once
}

TEST_F(StatusAndLogTest, TipsLabelOperationsRunLaterOnTheMainQueue) {
    startUp();
    vc->tipsLabel->setText("00:12");
    vc->refreshTipsLabel();
    // The old text is still there straight after the call, which shows that the work waits on the
    // main queue. Refreshing only empties the label, whereas hiding below empties it and takes it
    // off the screen.
    EXPECT_EQ(vc->tipsLabel->text(), "00:12");
    drain();
    EXPECT_EQ(vc->tipsLabel->text(), "");
    EXPECT_FALSE(vc->tipsLabel->isHidden());

    vc->tipsLabel->setText("00:13");
    vc->hideTipsLabel();
    drain();
    EXPECT_EQ(vc->tipsLabel->text(), "");
    EXPECT_TRUE(vc->tipsLabel->isHidden());
}

TEST_F(StatusAndLogTest, TheLogEmptiesItselfOncePastFiftyEntries) {
    construct();
    for (int i = 1; i <= 51; ++i) vc->logLine("-> Vantiro: line " + std::to_string(i) + "\n");
    EXPECT_EQ(vc->vantiroCrashLog.size(), 51u);
    EXPECT_EQ(vc->vantiroCrashLog.front(), "-> Vantiro: line 1\n");
    vc->logLine("-> Vantiro: line 52\n");
    ASSERT_EQ(vc->vantiroCrashLog.size(), 1u);
    EXPECT_EQ(vc->vantiroCrashLog[0], "-> Vantiro: line 52\n");
}

TEST_F(StatusAndLogTest, ConsoleLinesAreRecordedAndEchoedOnlyWhenAsked) {
    construct();
    ::testing::internal::CaptureStdout();
    vc->consoleLine("quiet");
    // Reading the captured output also ends the capture. GoogleTest permits one capture of stdout
    // at a time, so each must be closed like this before the next begins.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    vc->setConsoleEcho(true);
    ::testing::internal::CaptureStdout();
    vc->consoleLine("spoken");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "spoken\n");
    // Recording does not depend on the echo: the line written while it was off is kept too. The
    // line break is added for the output and is not stored.
    EXPECT_EQ(vc->consoleLines(), (std::vector<std::string>{"quiet", "spoken"}));
    // The console is not the log.
    EXPECT_TRUE(vc->vantiroCrashLog.empty());
}

TEST_F(StatusAndLogTest, TheConsoleKeepsItsNewestThousandLinesInOrder) {
    construct();
    for (int line = 1; line <= 1005; ++line) vc->consoleLine("line " + std::to_string(line));
    ASSERT_EQ(vc->consoleLines().size(), 1000u);
    EXPECT_EQ(vc->consoleLines().front(), "line 6");
    EXPECT_EQ(vc->consoleLines().back(), "line 1005");
}

}  // namespace
}  // namespace vantiro::testing
