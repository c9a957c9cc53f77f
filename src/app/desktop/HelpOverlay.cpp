/*
 * Lays the help lines out top to bottom on an opaque panel whose height follows from their count,
 * and returns an empty image if the width or the text painter fails it.
 */
#include "HelpOverlay.h"

#include "Controls.h"

#include "render/chrome/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

Image renderHelpPanel(int width, float pixelsPerPoint) {
    const auto lines = helpLines();
    const float size = 13.0f * std::max(pixelsPerPoint, 0.5f);
    const int lineHeight = static_cast<int>(std::ceil(size * 1.35f));
    const int margin = static_cast<int>(std::ceil(size));
    const int height = margin * 2 + lineHeight * static_cast<int>(lines.size());
    if (width <= 2 * margin) return {};
    Image panel(width, height);
    // Opaque dark grey: the panel is copied over the screen, not blended.
    for (std::size_t i = 0; i < panel.pixels.size(); i += 4) {
        panel.pixels[i] = 24;
        panel.pixels[i + 1] = 24;
        panel.pixels[i + 2] = 28;
        panel.pixels[i + 3] = 255;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A blank line draws nothing but keeps its row, because the box is placed by k.
        if (lines[k].empty()) continue;
        const PixelRect box{margin, margin + lineHeight * static_cast<int>(k), width - 2 * margin, lineHeight};
        const Color color = k == 0 ? Color{1.0f, 0.85f, 0.3f, 1.0f} : Color::white();
        if (!drawText(panel, box, lines[k], size, color)) return {};
    }
    return panel;
}

}  // namespace vantiro
