// Holding a panel button means one thing only: in Settings it is the hard
// reset; everywhere else it writes a warning that names the button.
#include "core/ViewController.h"

#include "settings/SettingsMenu.h"

#include <array>
#include <utility>

namespace vantiro {

void ViewController::longPressUIButtonWithButton(UIButton& button) {
    if (currentApp == microapps::Settings) {
        SettingsMenu(*this).hardReset();
        return;
    }
    // The log names the button as a person would ("left menu item one").
    const std::array<std::pair<const ButtonRef*, const char*>, 11> descriptions = {{
        {&leftButton, "left"},
        {&rightButton, "right"},
        {&exitButton, "exit"},
        {&leftMenuItemOne, "left menu item one"},
        {&leftMenuItemTwo, "left menu item two"},
        {&leftMenuItemThree, "left menu item three"},
        {&leftMenuItemFour, "left menu item four"},
        {&rightMenuItemOne, "right menu item one"},
        {&rightMenuItemTwo, "right menu item two"},
        {&rightMenuItemThree, "right menu item three"},
        {&rightMenuItemFour, "right menu item four"},
    }};
    std::string description = button.name();
    for (const auto& [ref, text] : descriptions) {
        if (ref->get() == &button) description = text;
    }
    logLine("-> Vantiro Warning: Did nothing when the user long pressed the " + description + " button in " +
            std::string(microappName(currentApp)) + "!\n");
}

}  // namespace vantiro
