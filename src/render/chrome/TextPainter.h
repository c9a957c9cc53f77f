// Text drawn with FreeType from a real font file into a premultiplied RGBA
// image: UTF-8 in, glyphs cached per pixel size, lines broken at spaces (a
// word wider than the box is broken between characters), a trailing ellipsis
// where lines run out, alignment left / centre / right.
//
// `drawText` at the bottom is the small helper other screens reuse (the
// desktop help overlay): DejaVu Sans, one line or wrapped, centred vertically.
#pragma once

#include "platform/foundation/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/UILabel.h"
#include "render/chrome/ChromeCompositor.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {

class PixelCanvas;

struct TextBlockStyle {
    float pixelSize = 17.0f;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::natural;
    // 0: as many lines as fit the box's height (at least one).
    int maxLines = 0;
    // Centre the block of lines in the box (labels, titles) or start at its top (text views).
    bool centerVertically = true;
    // Extra opacity (the view's accumulated alpha).
    float opacity = 1.0f;
};

// One laid-out line: its code points and its width in pixels.
struct TextLine {
    std::u32string text;
    float width = 0.0f;
};

class TextPainter {
public:
    // Null (logged) when the file cannot be opened as a font.
    static std::unique_ptr<TextPainter> fromFile(const std::filesystem::path& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Vertical metrics at a pixel size, in pixels.
    float lineHeight(float pixelSize);
    float ascender(float pixelSize);

    // Width of one line of text, kerning included.
    float measure(const std::u32string& text, float pixelSize);

    // Lines of `utf8` that fit `maxWidth`: breaks at '\n' and between words,
    // at most `maxLines` (0: no limit); the last kept line ends in U+2026 when
    // text was cut.
    std::vector<TextLine> layout(const std::string& utf8, float pixelSize, float maxWidth, int maxLines);

    // Draws into `box`, clipped to the canvas's clip and to the box itself.
    void draw(PixelCanvas& canvas, const PixelRect& box, const std::string& utf8, const TextBlockStyle& style);

    // Glyphs kept in the cache (for tests and benchmarks).
    std::size_t cachedGlyphCount() const;

private:
    struct Face;
    explicit TextPainter(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

// DejaVu Sans, opened once per process; null when the font is not installed.
// Not thread-safe: call from the thread that draws the chrome.
TextPainter* defaultTextPainter();

// The reusable helper: `utf8` in `box` at `pixelSize`, wrapped into as many
// lines as fit, centred vertically, aligned as asked. False when no font is
// available (logged once).
bool drawText(Image& image, PixelRect box, const std::string& utf8, float pixelSize, Color color,
              TextAlignment alignment = TextAlignment::left);

}  // namespace vantiro
