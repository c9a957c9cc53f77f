// The interface file: builds every chrome element of the panel inside the
// 390x844-point root view, with phone-like positions and the layout
// constraints the left-handed layout swaps, and hands back the references.
//
// Places, right-handed: status label at the top centre with the tips label
// under it; exit button top left, option button top right; corner buttons at
// the bottom corners with their four-item menus stacked above them; the main
// button at the bottom centre; the tutorial banner under the labels; the two
// screen-centre buttons left and right of the centre; the info sheet, with
// its bar of three buttons and its text, along the bottom; the web view and
// the dynamic panel in the middle. Left-handed, the corner buttons, the exit
// and option buttons and the tips label trade sides (the alternative
// constraints, priority 250 until the layout switches).
#pragma once

#include "ui/InterfaceOutlets.h"

namespace vantiro {

class ChromeRoot;

// Element sizes, shared with the tests that check the geometry.
struct MainInterfaceMetrics {
    static constexpr float cornerButtonSize = 64.0f;
    static constexpr float mainButtonSize = 90.0f;
    static constexpr float menuItemSize = 56.0f;
    static constexpr float menuItemSpacing = 12.0f;
    static constexpr float topButtonSize = 44.0f;
    static constexpr float sideInset = 24.0f;
    static constexpr float bottomInset = 40.0f;
    static constexpr float infoSheetHeight = 320.0f;
};

// Adds the elements to `chrome`'s root view (each named after its field) and
// lays them out once. Call once per root.
InterfaceOutlets buildMainInterface(ChromeRoot& chrome);

}  // namespace vantiro
