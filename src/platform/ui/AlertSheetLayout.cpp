/*
 * Computes an alert's boxes from its texts and action count. Text heights are estimated by
 * counting lines at a fixed width per glyph, then stacked with padding and rows into a sheet
 * centred on the screen.
 */
#include "AlertSheetLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vantiro {
namespace {

// Per point of font size; wide enough for text heavy in capitals.
constexpr float regularGlyphWidth = 0.62f;
constexpr float boldGlyphWidth = 0.68f;
constexpr float lineHeightFactor = 1.2f;

std::size_t codePointCount(const std::string& utf8, std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte "é" counts once.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

// Lines one paragraph (no '\n') takes with `perLine` glyphs to a line.
std::size_t paragraphLines(const std::string& text, std::size_t begin, std::size_t end, std::size_t perLine) {
    std::size_t lines = 1;
    std::size_t used = 0;
    std::size_t word = begin;
    while (word < end) {
        std::size_t wordEnd = text.find(' ', word);
        // The search runs over the whole text and may find a space in a later paragraph, hence the
        // cut at this one's end.
        if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
        std::size_t glyphs = codePointCount(text, word, wordEnd);
        // The 1 is the space before the word. With 10 glyphs to a line, "hello wonderful" needs 5
        // + 1 + 9 = 15, so the second word opens line two with 9 used.
        const std::size_t needed = used == 0 ? glyphs : used + 1 + glyphs;
        if (needed <= perLine) {
            used = needed;
        } else {
            // On a still empty line a long word starts where it is: 25 glyphs at 10 a line leave
            // 15, then 5, making three lines with 5 used.
            if (used > 0) ++lines;
            // A word longer than a line fills whole lines, the rest starts the next.
            while (glyphs > perLine) {
                glyphs -= perLine;
                ++lines;
            }
            used = glyphs;
        }
        word = wordEnd + 1;
    }
    return lines;
}

}  // namespace

float estimatedTextHeight(const std::string& text, float pointSize, bool bold, float width) {
    if (text.empty() || pointSize <= 0.0f) return 0.0f;
    const float glyphWidth = pointSize * (bold ? boldGlyphWidth : regularGlyphWidth);
    // At least one glyph a line, however narrow the width: with zero, the loop that breaks long
    // words would not end. A bold 17-point title in 238 points gets 238 / 11.56, so 20 glyphs.
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, std::floor(width / glyphWidth)));
    std::size_t lines = 0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string::npos ? text.size() : newline;
        // An empty paragraph still counts as one line, so "a\n" is two lines high.
        lines += paragraphLines(text, begin, end, perLine);
        if (newline == std::string::npos) break;
        begin = newline + 1;
    }
    return static_cast<float>(lines) * pointSize * lineHeightFactor;
}

AlertSheetLayout layOutAlertSheet(const UIAlertController& alert, Rect screen) {
    using namespace alertSheet;
    const float textWidth = width - 2.0f * sidePadding;
    const float titleHeight = estimatedTextHeight(alert.title().value_or(""), titleSize, true, textWidth);
    const float messageHeight = estimatedTextHeight(alert.message().value_or(""), messageSize, false, textWidth);
    // The gap separates two texts, so it is dropped when either is missing.
    const float gap = titleHeight > 0.0f && messageHeight > 0.0f ? titleMessageGap : 0.0f;
    const float textHeight = topPadding + titleHeight + gap + messageHeight + bottomPadding;
    // With a one-line title, a one-line message and two actions: 20 + 20.4 + 4 + 15.6 + 20 = 80,
    // plus 88 for the rows, is 168. On a 390x844 screen the sheet then sits at (60, 338) and its
    // rows start at 418 and 462.
    const float height = textHeight + actionRowHeight * static_cast<float>(alert.actions().size());

    AlertSheetLayout layout;
    layout.sheet = {screen.x + (screen.width - width) * 0.5f, screen.y + (screen.height - height) * 0.5f, width, height};
    const float textX = layout.sheet.x + sidePadding;
    layout.title = {textX, layout.sheet.y + topPadding, textWidth, titleHeight};
    layout.message = {textX, layout.title.maxY() + gap, textWidth, messageHeight};
    float rowY = layout.sheet.y + textHeight;
    for (std::size_t i = 0; i < alert.actions().size(); ++i) {
        layout.actionRows.push_back({layout.sheet.x, rowY, width, actionRowHeight});
        rowY += actionRowHeight;
    }
    return layout;
}

}  // namespace vantiro
