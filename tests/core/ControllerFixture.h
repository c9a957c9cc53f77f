// A real platform (manual clock, recording services, a fresh data folder)
// with a controller on it, driven frame by frame.
#pragma once

#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingSoundPlayer.h"
#include "platform/services/RecordingTorch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace vantiro::testing {

class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dataDir = std::filesystem::temp_directory_path() /
                  ("vantiro-controller-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir);
    }

    void TearDown() override {
        vc.reset();
        platform.reset();
        std::filesystem::remove_all(dataDir);
    }

    // A new process on the same data folder: platform, then controller.
    void construct() {
        vc.reset();
        platform.reset();
        PlatformOptions options;
        options.dataDirectory = dataDir;
        auto created = Platform::create(std::move(options), [](const DataPaths&, const ContentLocator&) {
            return makeRecordingServices();
        });
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Platform>>(created)) << std::get<std::string>(created);
        platform = std::move(std::get<std::unique_ptr<Platform>>(created));
        vc = std::make_unique<ViewController>(*platform);
        vc->setConsoleEcho(false);
    }

    // Construction and the three lifecycle steps, then one frame.
    // The intro tutorial runs at every start and holds the controller in
    // Intro until its four steps are tapped through.
    void startUpInIntro() {
        construct();
        vc->viewDidLoad();
        vc->viewWillAppear();
        vc->viewDidAppear();
        platform->runLoop().runFrame();
    }

    // A start as a user makes it: the intro's banner tapped until Home (three
    // taps end the intro; the fourth finds no step left and does nothing).
    void startUp() {
        startUpInIntro();
        for (int step = 0; step < 4; ++step) vc->tutorialButtonTapped();
        platform->runLoop().runFrame();
    }

    // A returning user: every tutorial done, so entries show their own chrome only.
    void markTutorialsComplete() {
        for (const std::string& key : ViewController::tutorialFlagKeys()) *vc->tutorialFlag(key) = true;
    }

    void runFrames(int count) { platform->runLoop().runFrames(count); }
    // Frames until at least `seconds` of run-loop time have passed.
    void runFor(double seconds) {
        const double until = platform->runLoop().now() + seconds - 1e-9;
        while (platform->runLoop().now() < until) platform->runLoop().runFrame();
    }
    void drain() { platform->runLoop().drainMainQueue(); }

    std::optional<std::string> status() const { return vc->statusLabel->text(); }

    RecordingSoundPlayer& sounds() { return dynamic_cast<RecordingSoundPlayer&>(*platform->services().sounds); }
    RecordingHaptics& haptics() { return dynamic_cast<RecordingHaptics&>(*platform->services().haptics); }
    RecordingTorch& torch() { return dynamic_cast<RecordingTorch&>(*platform->services().torch); }

    std::filesystem::path dataDir;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<ViewController> vc;
};

}  // namespace vantiro::testing
