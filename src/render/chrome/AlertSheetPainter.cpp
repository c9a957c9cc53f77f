/*
 * Paints an alert from back to front: the dimming, the sheet, the title and message, then the
 * action rows, so each step lies over the one before. Layout lengths are in points and are
 * multiplied by scale on the way to the canvas. Fills keep fractions of a pixel, while text boxes
 * are rounded to whole ones by toPixels.
 */
#include "render/chrome/AlertSheetPainter.h"

#include <algorithm>
#include <cstddef>

namespace vantiro {

namespace {

constexpr float dimOpacity = 0.4f;

constexpr Color sheetColor{0.97f, 0.97f, 0.97f, 0.98f};
constexpr Color hairlineColor{0.78f, 0.78f, 0.8f, 1.0f};
constexpr Color actionColor{0.0f, 0.48f, 1.0f, 1.0f};
constexpr Color destructiveColor{1.0f, 0.23f, 0.19f, 1.0f};

PixelRect toPixels(const Rect& r, float scale) {
    return roundedPixels({r.x * scale, r.y * scale, r.width * scale, r.height * scale});
}

// Skips the text when there is no painter, no string or no room, so a missing font still leaves
// the sheet and its hairlines. size is in points: 17 at scale 3 gives 51 pixels.
void drawBlock(PixelCanvas& canvas, TextPainter* painter, const std::string& text, const Rect& box, float size,
               float scale, const Color& color) {
    if (painter == nullptr || text.empty() || box.height <= 0.0f) return;
    TextBlockStyle style;
    style.pixelSize = size * scale;
    style.color = color;
    style.alignment = TextAlignment::center;
    painter->draw(canvas, toPixels(box, scale), text, style);
}

}  // namespace

void paintAlertSheet(PixelCanvas& canvas, const UIAlertController& alert, const AlertSheetLayout& layout, float scale,
                     float screenWidth, float screenHeight, ChromeFonts& fonts) {
    using namespace alertSheet;
    // Starts at the canvas origin with radius 0, so the dimming reaches square into the screen's
    // corners.
    canvas.fillRoundedRect({0.0f, 0.0f, screenWidth * scale, screenHeight * scale}, 0.0f,
                           premultiply(Color::black(), dimOpacity));
    const Rect& sheet = layout.sheet;
    canvas.fillRoundedRect({sheet.x * scale, sheet.y * scale, sheet.width * scale, sheet.height * scale},
                           cornerRadius * scale, premultiply(sheetColor, 1.0f));

    TextPainter* bold = fonts.painterFor(Font{"System", titleSize, true});
    TextPainter* regular = fonts.painterFor(Font{"System", messageSize, false});
    if (alert.title()) drawBlock(canvas, bold, *alert.title(), layout.title, titleSize, scale, Color::black());
    if (alert.message()) drawBlock(canvas, regular, *alert.message(), layout.message, messageSize, scale, Color::black());

    // Half a point, but at least one pixel: 1 at scale 1, 1.5 at scale 3.
    const float hairline = std::max(1.0f, 0.5f * scale);
    // If the alert and the layout disagree on the number of actions, the surplus is left out
    // instead of being indexed past the end.
    const std::size_t rows = std::min(alert.actions().size(), layout.actionRows.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const UIAlertAction& action = alert.actions()[i];
        const Rect& row = layout.actionRows[i];
        // The line lies on the row's top edge, so the first one also parts the actions from the
        // text above.
        canvas.fillRoundedRect({row.x * scale, row.y * scale, row.width * scale, hairline}, 0.0f,
                               premultiply(hairlineColor, 1.0f));
        const bool isCancel = action.style == AlertActionStyle::cancel;
        // Cancel reuses the title's bold painter, with the text size still passed as actionSize,
        // and keeps the ordinary action colour.
        TextPainter* painter = isCancel ? bold : fonts.painterFor(Font{"System", actionSize, false});
        drawBlock(canvas, painter, action.title, row, actionSize, scale,
                  action.style == AlertActionStyle::destructive ? destructiveColor : actionColor);
    }
}

}  // namespace vantiro
