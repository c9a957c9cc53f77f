// Safari: every tap or main-button press brings the next agent into the
// room; the main button shows which kind comes next. Also the agents' own
// controls of the mode: removing the newest, the nametag switch, and treats.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <map>
#include <optional>
#include <string>

namespace vantiro {

class Safari : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchSafari();
    void exitSafari();
    // The fourth left item opens the sub-panel with the nametag switch.
    void openNametagPanel();
    void tap(UIGestureRecognizer& sender);
    // The main button: `nextAgent` at the feature point at the centre.
    void spawnNextAgent();
    // The fourth right item: the newest agent leaves at the next brain cycle.
    void removeLastAgent();
    // The left and right swipes and the sub-panel's switch.
    void toggleNametags();
    // A hold in Safari offers a treat where the device looks; the agents walk
    // to the newest treat and eat it.
    void longPress(UIGestureRecognizer& sender);
    // The shortcut cursor's bottom button: `nextAgent` where the cursor stands.
    void spawnAtCursor();

private:
    void spawnNextAgentAt(const Vector3& position);
    // A new random `nextAgent`, shown on the main button.
    void drawNextAgent();
};

// The Safari main button's picture for the brain `brains` gives `modelFile`.
std::string spawnImageFor(const std::map<std::string, Brains>& brains, const std::string& modelFile);

}  // namespace vantiro
