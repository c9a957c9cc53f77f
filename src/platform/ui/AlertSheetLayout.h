// Where an alert's parts sit on the screen, in points: a sheet centred on
// the screen with the title and the message at its top and one row per
// action under them. The painter draws into these boxes and the presenter
// hit-tests the rows, so a finger reaches exactly the row a person sees.
//
// Text heights come from an estimate rather than the renderer's fonts: the
// platform has to hit-test without a renderer (the headless runner), and a
// sheet a little taller than its text is better than rows that move with
// the font that happens to be installed.
#pragma once

#include "UIAlertController.h"
#include "UIGeometry.h"

#include <string>
#include <vector>

namespace vantiro {

namespace alertSheet {
inline constexpr float width = 270.0f;
inline constexpr float cornerRadius = 14.0f;
inline constexpr float sidePadding = 16.0f;
inline constexpr float topPadding = 20.0f;
inline constexpr float bottomPadding = 20.0f;
inline constexpr float titleMessageGap = 4.0f;
inline constexpr float actionRowHeight = 44.0f;
inline constexpr float titleSize = 17.0f;
inline constexpr float messageSize = 13.0f;
inline constexpr float actionSize = 17.0f;
}  // namespace alertSheet

struct AlertSheetLayout {
    Rect sheet;
    Rect title;    // zero height without a title
    Rect message;  // zero height without a message
    std::vector<Rect> actionRows;  // one per action, in the alert's order
};

AlertSheetLayout layOutAlertSheet(const UIAlertController& alert, Rect screen);

// Height in points of `text` wrapped into `width` points: words move to the
// next line whole, a word longer than a line breaks between characters.
// Glyphs are taken wider than the system font's average so the box holds
// the real text. 0 for empty text.
float estimatedTextHeight(const std::string& text, float pointSize, bool bold, float width);

}  // namespace vantiro
