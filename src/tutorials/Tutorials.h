// The tutorial engine: a queue of step ids (`steps`); the step at its head is
// decoded when the user advances, which changes the interface for the step,
// writes its tip on the tutorial button and takes it off the queue. The last
// step of a tutorial completes it; the completion flag is stored, so a
// tutorial never starts again until the tutorials are reset.
#pragma once

#include "core/ControllerTool.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// The tutorials by the name their first step gives `tutName`.
enum class tutorial { Intro, Art, PlantID, Settings, Cinematic, Ruler, AdvancedSettings, Stickers, Decoration, Brush };

// A tutorial's step ids in order: "ruler1/5" … "ruler5/5".
std::vector<std::string> tutorialSteps(tutorial which);

class Tutorials : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // At every appearance of the view, whatever the intro's flag says.
    void startIntro();
    // An entry operation's start: only while the tutorial's flag is false.
    void startUnlessComplete(tutorial which);
    // Makes `queue` the pending steps and decodes the first (which names the
    // tutorial), then shows the tutorial button. An empty queue starts nothing.
    void startTutorial(std::vector<std::string> queue);
    // An advancing input: the head of `steps` goes to the decoder; nothing
    // when the queue is empty.
    void nextStep();
    // Performs the step `id` and takes it off the head of the queue. An id no
    // step has is logged and leaves the queue as it is.
    void decodeTutorialStep(const std::string& id);
    void completeTutorial();
    // One blink of the button the running tutorial asks for; the next one is
    // 0.6 s later. A tutorial without a blink target ends the loop.
    void blinkForTutorial();
    // Sets the flag stored under `key` (a tutorial flag's name) and stores it.
    void storeFlag(std::string_view key);
    // The head of `steps` is `id`.
    bool headIs(std::string_view id) const;

private:
    void scheduleBlink();
};

}  // namespace vantiro
