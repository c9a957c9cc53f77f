// The status and tips labels, transient messages, the in-memory log and the
// console. The label operations always run later on the main queue, so
// timers and background completions may call them from anywhere.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"

#include <iostream>

namespace vantiro {

void ViewController::onMainQueue(std::function<void(ViewController&)> work) {
    std::weak_ptr<SelectorTarget> target = selectorTarget_;
    platform_.runLoop().dispatchAsync([target, work = std::move(work)] {
        if (auto strong = target.lock()) work(*strong->controller);
    });
}

void ViewController::setStatusText(std::optional<std::string> text) { statusLabel->setText(std::move(text)); }

std::optional<std::optional<std::string>> ViewController::statusTextFor(microapps app) const {
    using Text = std::optional<std::string>;
    switch (app) {
        case microapps::Home:
        case microapps::Camera:
        case microapps::Selfie:
        case microapps::Palette:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::Multiplayer:
        case microapps::Cinematic:
            return Text{};
        case microapps::Bookbag: return Text{"Bookbag"};
        case microapps::Settings: return Text{debugView ? "Developer View On" : "Settings Menu"};
        case microapps::Art: return Text{"3D Art Supplies"};
        case microapps::Brush:
            if (brushStyle == "Metallic") return Text{"Metallic Brush"};
            if (brushStyle == "Neon") return Text{"Neon Brush"};
            return Text{"3D Brush"};
        case microapps::Sticker: return Text{"3D Stickers"};
        case microapps::Decoration:
            // The index must stay inside the current book; when it does not,
            // the label is left alone rather than showing a stale name.
            if (currentDeco >= 0 && static_cast<std::size_t>(currentDeco) < decorationBook.size()) {
                return Text{decorationBook[static_cast<std::size_t>(currentDeco)].name};
            }
            platformLog("ViewController::refreshLabel()", "currentDeco is outside the decoration book");
            return std::nullopt;
        case microapps::Wand: return Text{"3D Wand"};
        case microapps::Safari: return Text{"Safari Mode"};
        case microapps::BackgroundMusic: {
            const auto index = static_cast<std::size_t>(radio.currentSong);
            if (radio.currentState != RadioStates::playing || radio.currentSong < 0 || index >= radio.songs.size()) {
                return Text{};
            }
            const MiniSong& song = radio.songs[index];
            return Text{song.displayName.value_or("") + " - by " + song.artistName.value_or("")};
        }
        case microapps::SaveLoad:
            if (currentSaveSlot >= 0 && static_cast<std::size_t>(currentSaveSlot) < saveSlots.size()) {
                return Text{"Save to " + saveSlots[static_cast<std::size_t>(currentSaveSlot)]};
            }
            return std::nullopt;
        case microapps::Ruler: return Text{"3D Ruler"};
        case microapps::Clock:
            if (!startTime && universalTimeValue == 0.0) return Text{"3D Clock"};
            // A running or set timer shows the clock's display, which the clock itself keeps up to date.
            return std::nullopt;
        case microapps::DevSettings: return Text{"Developer Settings"};
        case microapps::DevTools: return Text{"Developer Tools"};
        case microapps::Predict: return Text{"PlantID"};
        case microapps::MLTrainer:
            if (!scannedTrainingData.empty()) return Text{std::to_string(scannedTrainingData.size()) + " New Scans!"};
            return Text{"MLTrainer"};
        default:
            return std::nullopt;
    }
}

void ViewController::refreshLabel() {
    onMainQueue([](ViewController& self) {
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
        self.tipsLabel->setText(std::string());
        self.tipsLabel->setHidden(true);
    });
}

void ViewController::showTransientStatus(const std::string& text, double interval) {
    setStatusText(text);
    // Each message refreshes once; a newer one does not cancel it.
    platform_.runLoop().scheduledTimer(interval, std::weak_ptr<SelectorTarget>(selectorTarget_),
                                       &SelectorTarget::refreshLabel, {}, false);
}

void ViewController::logLine(const std::string& message) {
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
    console_.push_back(line);
    if (consoleEcho_) std::cout << line << '\n' << std::flush;
}

}  // namespace vantiro
