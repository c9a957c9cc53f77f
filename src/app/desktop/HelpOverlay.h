// The F1 help: every control as lines of text on a dark panel, painted on
// the CPU with the chrome's text helper. The window lays it over the screen.
#pragma once

#include "platform/foundation/Image.h"

namespace vantiro {

// A panel `width` pixels wide, as tall as its lines need, text scaled by
// `pixelsPerPoint` (the screen's scale in the window). Opaque; an empty
// image when no font is installed (the help then goes to the console only).
Image renderHelpPanel(int width, float pixelsPerPoint);

}  // namespace vantiro
