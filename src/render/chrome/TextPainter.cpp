// Map: the FreeType face with its glyph cache, then measuring and line
// breaking, then drawing, then the process-wide default painter.
#include "render/chrome/TextPainter.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/scene/FontCatalog.h"
#include "render/chrome/PixelCanvas.h"
#include "render/chrome/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vantiro {

namespace {

constexpr char32_t ellipsis = U'\u2026';
constexpr int smallestPixelSize = 1;
constexpr int largestPixelSize = 512;

int pixelSizeKey(float pixelSize) {
    if (!std::isfinite(pixelSize)) return smallestPixelSize;
    return std::clamp(static_cast<int>(std::lround(pixelSize)), smallestPixelSize, largestPixelSize);
}

// A copy of the rendered bitmap, since FreeType reuses its glyph slot on the next load. Coverage
// stays empty for a space, whose advance still moves the pen.
struct Glyph {
    std::vector<std::uint8_t> coverage;  // rows of `width` bytes
    int width = 0;
    int rows = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
    FT_UInt index = 0;
};

}  // namespace

struct TextPainter::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The size last set on the face; 0 matches no valid size, so the first useSize() call takes
    // effect.
    int currentSize = 0;
    // Keyed by pixel size (high half) and glyph index (low half).
    std::unordered_map<std::uint64_t, Glyph> glyphs;

    // The face belongs to the library and must be released first. The null checks allow for a Face
    // that fromFile() gave up on halfway.
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    // The size is state of the shared face, so call this before loading a glyph or reading kerning
    // or metrics.
    void useSize(int size) {
        if (size == currentSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        currentSize = size;
    }

    const Glyph& glyph(char32_t codepoint, int size) {
        // Characters the font lacks map to index 0 and therefore share one cached glyph per size.
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(codepoint));
        const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | index;
        // References handed out stay valid as the cache grows, because unordered_map does not move
        // its elements when it rehashes.
        if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        Glyph g;
        g.index = index;
        useSize(size);
        // A glyph that fails to load is still cached, with no ink and no advance, so it is not
        // tried again.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            // FreeType counts in 1/64 pixel, so an advance of 640 is 10 pixels.
            g.advance = static_cast<float>(slot->advance.x) / 64.0f;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
                g.width = static_cast<int>(bitmap.width);
                g.rows = static_cast<int>(bitmap.rows);
                g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
                for (int y = 0; y < g.rows; ++y) {
                    // FreeType's rows may be padded, so they are stepped by pitch and copied
                    // without the padding. That is why draw() can pass the glyph's width as the
                    // mask's pitch.
                    const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                    std::copy(src, src + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
                }
            }
        }
        return glyphs.emplace(key, std::move(g)).first->second;
    }

    float kerning(FT_UInt left, FT_UInt right, int size) {
        // Index 0 stands for the start of a line as well as for a missing glyph, and neither is
        // kerned.
        if (left == 0 || right == 0 || !FT_HAS_KERNING(face)) return 0.0f;
        useSize(size);
        FT_Vector delta{};
        if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
        return static_cast<float>(delta.x) / 64.0f;
    }
};

TextPainter::TextPainter(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
TextPainter::~TextPainter() = default;

std::unique_ptr<TextPainter> TextPainter::fromFile(const std::filesystem::path& fontFile) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        // Keeps the destructor, which runs on this return, from releasing a library that never
        // started.
        face->library = nullptr;
        platformLog("TextPainter::fromFile()", "FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(face->library, fontFile.string().c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        platformLog("TextPainter::fromFile()", "cannot open font " + fontFile.string());
        return nullptr;
    }
    // glyph() looks characters up by Unicode code point, so the face is asked for its Unicode map.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    // The constructor is private, which puts it out of reach of make_unique.
    return std::unique_ptr<TextPainter>(new TextPainter(std::move(face)));
}

float TextPainter::lineHeight(float pixelSize) {
    face_->useSize(pixelSizeKey(pixelSize));
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

float TextPainter::ascender(float pixelSize) {
    face_->useSize(pixelSizeKey(pixelSize));
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

// Adds kerning and advance in the same sequence as draw(), so the width used for alignment matches
// the pen's travel.
float TextPainter::measure(const std::u32string& text, float pixelSize) {
    const int size = pixelSizeKey(pixelSize);
    float width = 0.0f;
    FT_UInt previous = 0;
    for (const char32_t c : text) {
        const Glyph& g = face_->glyph(c, size);
        width += face_->kerning(previous, g.index, size) + g.advance;
        previous = g.index;
    }
    return width;
}

std::size_t TextPainter::cachedGlyphCount() const { return face_->glyphs.size(); }

std::vector<TextLine> TextPainter::layout(const std::string& utf8, float pixelSize, float maxWidth, int maxLines) {
    std::vector<TextLine> lines;
    if (!(maxWidth > 0.0f)) return lines;
    const std::vector<char32_t> all = decodeUtf8(utf8);
    auto push = [&](std::u32string text) {
        // Spaces at a break carry no ink; dropping them keeps alignment honest.
        while (!text.empty() && text.back() == U' ') text.pop_back();
        lines.push_back({text, measure(text, pixelSize)});
    };

    std::u32string paragraph;
    auto breakParagraph = [&]() {
        std::u32string current;
        std::size_t i = 0;
        // The <= lets an empty paragraph through once, which pushes an empty line: "a\n\nb" yields
        // three lines. Consecutive spaces appear as empty words and survive inside a line, while
        // leading ones disappear.
        while (i <= paragraph.size()) {
            // The next word (with no spaces) starts at i.
            std::size_t end = paragraph.find(U' ', i);
            if (end == std::u32string::npos) end = paragraph.size();
            const std::u32string word = paragraph.substr(i, end - i);
            std::u32string candidate = current.empty() ? word : current + U' ' + word;
            // An empty line accepts a word of any width; the loop below then cuts it to size.
            if (current.empty() || measure(candidate, pixelSize) <= maxWidth) {
                current = std::move(candidate);
            } else {
                push(current);
                current = word;
            }
            // A word wider than the whole line is cut between characters.
            while (measure(current, pixelSize) > maxWidth && current.size() > 1) {
                // At least one character is taken per cut, so the loop ends even when a single
                // character is wider than the line.
                std::size_t fit = 1;
                while (fit < current.size() && measure(current.substr(0, fit + 1), pixelSize) <= maxWidth) ++fit;
                push(current.substr(0, fit));
                current.erase(0, fit);
            }
            i = end + 1;
        }
        // Whatever is left after a cut stays in current, so following words can join it on the
        // same line.
        push(current);
    };
    for (const char32_t c : all) {
        if (c == U'\n') {
            breakParagraph();
            paragraph.clear();
        } else if (c != U'\r') {
            // A tab counts as one space, and carriage returns are dropped so that "\r\n" breaks
            // only once.
            paragraph.push_back(c == U'\t' ? U' ' : c);
        }
    }
    // The last paragraph has no newline to trigger it. Empty text therefore gives one empty line.
    breakParagraph();

    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<std::size_t>(maxLines));
        std::u32string last = lines.back().text;
        std::u32string cut = last + ellipsis;
        // Characters are given up until the ellipsis fits too. In a very narrow box only the
        // ellipsis remains, even if it is too wide itself.
        while (last.size() > 0 && measure(cut, pixelSize) > maxWidth) {
            last.pop_back();
            while (!last.empty() && last.back() == U' ') last.pop_back();
            cut = last + ellipsis;
        }
        lines.back() = {cut, measure(cut, pixelSize)};
    }
    return lines;
}

void TextPainter::draw(PixelCanvas& canvas, const PixelRect& box, const std::string& utf8,
                       const TextBlockStyle& style) {
    if (utf8.empty() || box.width <= 0 || box.height <= 0) return;
    const PremultipliedColor color = premultiply(style.color, style.opacity);
    if (color.a <= 0.0f) return;
    const int size = pixelSizeKey(style.pixelSize);
    const float lh = lineHeight(static_cast<float>(size));
    const float ascent = ascender(static_cast<float>(size));
    int maxLines = style.maxLines;
    // The extra pixel forgives a box that is a fraction short: height 39 with 20-pixel lines gives
    // 40 / 20 = 2 lines instead of 1.
    if (maxLines <= 0) maxLines = std::max(1, static_cast<int>(std::floor((static_cast<float>(box.height) + 1.0f) / lh)));
    const std::vector<TextLine> lines = layout(utf8, static_cast<float>(size), static_cast<float>(box.width), maxLines);
    if (lines.empty()) return;

    const PixelRect savedClip = canvas.clip();
    // Narrowed for this text only. The old clip is put back at the end, so an early return added
    // in between would have to restore it as well.
    canvas.setClip(intersect(savedClip, box));
    const float blockHeight = lh * static_cast<float>(lines.size());
    // Two 15-pixel lines in a 40-pixel box at y 10 start at 10 + (40 - 30) / 2 = 15. A block
    // taller than its box starts above it and is clipped equally at both ends.
    const float top = style.centerVertically
                          ? static_cast<float>(box.y) + (static_cast<float>(box.height) - blockHeight) * 0.5f
                          : static_cast<float>(box.y);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const TextLine& line = lines[n];
        // Computed from the line number instead of the previous baseline, so rounding does not
        // build up down the block.
        const int baseline = static_cast<int>(std::lround(top + ascent + lh * static_cast<float>(n)));
        float pen = static_cast<float>(box.x);
        const float room = static_cast<float>(box.width) - line.width;
        if (style.alignment == TextAlignment::center) pen += room * 0.5f;
        if (style.alignment == TextAlignment::right) pen += room;
        FT_UInt previous = 0;
        for (const char32_t c : line.text) {
            const Glyph& g = face_->glyph(c, size);
            pen += face_->kerning(previous, g.index, size);
            previous = g.index;
            if (!g.coverage.empty()) {
                // Only the bitmap's position is rounded; the pen keeps its fraction for the next
                // glyph. The glyph's top counts upwards from the baseline while image rows count
                // downwards, hence the subtraction.
                canvas.fillMask(g.coverage.data(), g.width, g.rows, g.width,
                                static_cast<int>(std::lround(pen)) + g.left, baseline - g.top, color);
            }
            pen += g.advance;
        }
    }
    canvas.setClip(savedClip);
}

TextPainter* defaultTextPainter() {
    // The static initialiser runs once, so a null result also lasts for the life of the process.
    static const std::unique_ptr<TextPainter> painter = []() -> std::unique_ptr<TextPainter> {
        const auto file = FontCatalog().fontFile(FontCatalog::systemFontName);
        if (!file) {
            platformLog("defaultTextPainter()", "no font installed for text (fonts-dejavu-core)");
            return nullptr;
        }
        return TextPainter::fromFile(*file);
    }();
    return painter.get();
}

bool drawText(Image& image, PixelRect box, const std::string& utf8, float pixelSize, Color color,
              TextAlignment alignment) {
    TextPainter* painter = defaultTextPainter();
    if (painter == nullptr) return false;
    PixelCanvas canvas(image);
    // maxLines keeps its default of 0, which lets draw() derive the line count from the box
    // height.
    TextBlockStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    style.alignment = alignment;
    painter->draw(canvas, box, utf8, style);
    // True means a font was available, even if empty text or an empty box left nothing to draw.
    return true;
}

}  // namespace vantiro
