#include "render/chrome/AlertSheetPainter.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

namespace {

// Sheet metrics in points, close to a phone's stock alert.
constexpr float sheetWidth = 270.0f;
constexpr float sheetCornerRadius = 14.0f;
constexpr float sidePadding = 16.0f;
constexpr float topPadding = 20.0f;
constexpr float bottomPadding = 20.0f;
constexpr float titleMessageGap = 4.0f;
constexpr float actionRowHeight = 44.0f;
constexpr float titleSize = 17.0f;
constexpr float messageSize = 13.0f;
constexpr float actionSize = 17.0f;
constexpr float dimOpacity = 0.4f;

constexpr Color sheetColor{0.97f, 0.97f, 0.97f, 0.98f};
constexpr Color hairlineColor{0.78f, 0.78f, 0.8f, 1.0f};
constexpr Color actionColor{0.0f, 0.48f, 1.0f, 1.0f};
constexpr Color destructiveColor{1.0f, 0.23f, 0.19f, 1.0f};

PixelRect toPixels(float x, float y, float w, float h, float scale) {
    return roundedPixels({x * scale, y * scale, w * scale, h * scale});
}

// Height in points of a wrapped text block, 0 for no text.
float blockHeight(TextPainter* painter, const std::optional<std::string>& text, float size, float scale) {
    if (painter == nullptr || !text || text->empty()) return 0.0f;
    const auto lines = painter->layout(*text, size * scale, (sheetWidth - 2.0f * sidePadding) * scale, 0);
    return static_cast<float>(lines.size()) * painter->lineHeight(size * scale) / scale;
}

void drawBlock(PixelCanvas& canvas, TextPainter* painter, const std::string& text, const PixelRect& box, float size,
               float scale, const Color& color) {
    if (painter == nullptr || text.empty()) return;
    TextBlockStyle style;
    style.pixelSize = size * scale;
    style.color = color;
    style.alignment = TextAlignment::center;
    painter->draw(canvas, box, text, style);
}

}  // namespace

AlertSheetGeometry paintAlertSheet(PixelCanvas& canvas, const UIAlertController& alert, float scale,
                                   float screenWidth, float screenHeight, ChromeFonts& fonts) {
    canvas.fillRoundedRect({0.0f, 0.0f, screenWidth * scale, screenHeight * scale}, 0.0f,
                           premultiply(Color::black(), dimOpacity));

    TextPainter* bold = fonts.painterFor(Font{"System", titleSize, true});
    TextPainter* regular = fonts.painterFor(Font{"System", messageSize, false});
    const float titleHeight = blockHeight(bold, alert.title(), titleSize, scale);
    const float messageHeight = blockHeight(regular, alert.message(), messageSize, scale);
    const float gap = titleHeight > 0.0f && messageHeight > 0.0f ? titleMessageGap : 0.0f;
    const float textHeight = topPadding + titleHeight + gap + messageHeight + bottomPadding;
    const float height = textHeight + actionRowHeight * static_cast<float>(alert.actions().size());

    AlertSheetGeometry sheet{(screenWidth - sheetWidth) * 0.5f, (screenHeight - height) * 0.5f, sheetWidth, height};
    canvas.fillRoundedRect({sheet.x * scale, sheet.y * scale, sheet.width * scale, sheet.height * scale},
                           sheetCornerRadius * scale, premultiply(sheetColor, 1.0f));

    const float textX = sheet.x + sidePadding, textWidth = sheetWidth - 2.0f * sidePadding;
    float y = sheet.y + topPadding;
    if (alert.title()) {
        drawBlock(canvas, bold, *alert.title(), toPixels(textX, y, textWidth, titleHeight, scale), titleSize, scale,
                  Color::black());
    }
    y += titleHeight + gap;
    if (alert.message()) {
        drawBlock(canvas, regular, *alert.message(), toPixels(textX, y, textWidth, messageHeight, scale),
                  messageSize, scale, Color::black());
    }

    y = sheet.y + textHeight;
    const float hairline = std::max(1.0f, 0.5f * scale);
    for (const UIAlertAction& action : alert.actions()) {
        canvas.fillRoundedRect({sheet.x * scale, y * scale, sheet.width * scale, hairline}, 0.0f,
                               premultiply(hairlineColor, 1.0f));
        const bool isCancel = action.style == AlertActionStyle::cancel;
        TextPainter* painter = isCancel ? bold : fonts.painterFor(Font{"System", actionSize, false});
        drawBlock(canvas, painter, action.title, toPixels(sheet.x, y, sheet.width, actionRowHeight, scale),
                  actionSize, scale,
                  action.style == AlertActionStyle::destructive ? destructiveColor : actionColor);
        y += actionRowHeight;
    }
    return sheet;
}

}  // namespace vantiro
