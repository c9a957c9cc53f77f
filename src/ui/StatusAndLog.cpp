// The status and tips labels, transient messages, the in-memory log and the
// console. The label operations always run later on the main queue, so
// timers and background completions may call them from anywhere.
#include "core/ViewController.h"

#include "art/Brush.h"
#include "art/Decorations.h"
#include "media/BackgroundMusic.h"
#include "settings/SettingsMenu.h"
#include "tools/ClockTool.h"
#include "tools/PlantIdentification.h"
#include "world/SaveSlots.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"

#include <iostream>

namespace vantiro {

// Feeds the status and tips labels and keeps two text stores, a small log and a console list that
// can echo to standard output. Label refreshes go through onMainQueue, which captures the selector
// target weakly, so work still waiting when the target is gone does nothing. A transient message
// chains the parts: setStatusText writes it directly, a one-shot timer then calls for a refresh,
// and refreshLabel asks statusTextFor for the current app's standing text.
void ViewController::onMainQueue(std::function<void(ViewController&)> work) {
    std::weak_ptr<SelectorTarget> target = selectorTarget_;
    platform_.runLoop().dispatchAsync([target, work = std::move(work)] {
        if (auto strong = target.lock()) work(*strong->controller);
    });
}

void ViewController::setStatusText(std::optional<std::string> text) { statusLabel->setText(std::move(text)); }

// The result is an optional inside an optional. An empty outer one means the app has no entry here
// and the label is left alone; a filled outer one with an empty inner one means the label is to be
// set to no text. Home gives the second kind, Intro the first.
ModeStatusText ViewController::statusTextFor(microapps app) {
    const ModeStatusText noText = std::optional<std::string>{};
    const auto text = [](const char* value) { return ModeStatusText{std::optional<std::string>{value}}; };
    switch (app) {
        case microapps::Home: return noText;
        case microapps::Bookbag: return text("Bookbag");
        case microapps::Settings: return SettingsMenu(*this).statusText();
        case microapps::Art: return text("3D Art Supplies");
        case microapps::Camera: return noText;
        case microapps::Selfie: return noText;
        case microapps::Brush: return Brush(*this).statusText();
        case microapps::Sticker: return text("3D Stickers");
        case microapps::Decoration: return Decorations(*this).statusText();
        case microapps::Palette: return noText;
        case microapps::Wand: return text("3D Wand");
        case microapps::Grab: return noText;
        case microapps::Safari: return text("Safari Mode");
        case microapps::AdvancedSettings: return noText;
        case microapps::BackgroundMusic: return BackgroundMusic(*this).statusText();
        case microapps::Multiplayer: return noText;
        case microapps::Cinematic: return noText;
        case microapps::SaveLoad: return SaveSlots(*this).statusText();
        case microapps::Ruler: return text("3D Ruler");
        case microapps::Clock: return ClockTool(*this).statusText();
        case microapps::DevSettings: return text("Developer Settings");
        case microapps::DevTools: return text("Developer Tools");
        case microapps::Predict: return PlantIdentification(*this).predictStatusText();
        case microapps::MLTrainer: return PlantIdentification(*this).trainerStatusText();
        case microapps::Intro:
        case microapps::Web:
        case microapps::Minigames:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::Advertisement: return std::nullopt;
    }
    // The switch has no default, so this is reached only by a value that matches none of the
    // cases.
    return std::nullopt;
}

void ViewController::scheduleRefreshLabel(double interval) {
    // Each message refreshes once; a newer one does not cancel it.
    platform_.runLoop().scheduledTimer(interval, std::weak_ptr<SelectorTarget>(selectorTarget_),
                                       &SelectorTarget::refreshLabel, {}, false, "refreshLabel");
}

void ViewController::refreshLabel() {
    onMainQueue([](ViewController& self) {
        // currentApp is read when the queued work runs, not when the refresh was asked for, so a
        // change of app in between shows the new app's text.
        if (auto text = self.statusTextFor(self.currentApp)) {
            self.setStatusText(*text);
        } else if (self.currentApp != microapps::Clock && self.currentApp != microapps::Decoration &&
                   self.currentApp != microapps::SaveLoad) {
            self.logLine("-> Vantiro: Refreshed the label during an unknown microapp.\n");
        }
    });
}

void ViewController::refreshTipsLabel() {
    onMainQueue([](ViewController& self) { self.tipsLabel->setText(std::string()); });
}

void ViewController::hideTipsLabel() {
    onMainQueue([](ViewController& self) {
        // Clearing as well as hiding keeps the old tip from showing when the label is next
        // unhidden.
        self.tipsLabel->setText(std::string());
        self.tipsLabel->setHidden(true);
    });
}

void ViewController::showTransientStatus(const std::string& text, double interval) {
    // With one message at 0 s and another at 3 s, both for 5 s, the first timer refreshes the
    // label at 5 s and the second at 8 s.
    setStatusText(text);
    scheduleRefreshLabel(interval);
}

void ViewController::logLine(const std::string& message) {
    // The size is tested before the new line goes in, so the log reaches 51 lines; the next call
    // drops them all and starts again with its own line alone.
    if (vantiroCrashLog.size() > 50) vantiroCrashLog.clear();
    vantiroCrashLog.push_back(message);
}

void ViewController::printWelcomeBanner() {
    consoleLine("");
    consoleLine("--- " + copyrightHolder + " ---");
    consoleLine(welcomeLine_);
    consoleLine("");
}

void ViewController::consoleLine(const std::string& line) {
    // Only the newest lines are kept (the echo carries them all), so a long
    // session does not grow the console without end.
    constexpr std::size_t kConsoleLinesKept = 1000;
    // Trimming before the append keeps the list at 1000 lines at most, and one erase is enough
    // because each call adds one line.
    if (console_.size() >= kConsoleLinesKept) console_.erase(console_.begin());
    console_.push_back(line);
    if (consoleEcho_) std::cout << line << '\n' << std::flush;
}

}  // namespace vantiro
