/*
 * Opens a font file through FreeType and measures, wraps and draws short captions with it.
 * Wrapping measures candidate lines, cuts what is too wide, and hands back lines that the caller
 * draws one at a time. Measuring and drawing both load glyphs into the face's single glyph slot,
 * so even the const methods change shared state and one instance must not be used from two threads
 * at once.
 */
#include "LabelFont.h"

#include <algorithm>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vantiro::content {

struct LabelFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, so
        // the other order would free it twice.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<LabelFont> LabelFont::open(const std::string& fontFile, int pixelSize, std::string* error) {
    std::unique_ptr<LabelFont> font(new LabelFont());
    font->impl_ = std::make_unique<Impl>();
    // Short-circuiting keeps the order: library, face, then size. On failure the unique_ptr
    // releases whatever was already opened.
    if (FT_Init_FreeType(&font->impl_->library) != 0 || FT_New_Face(font->impl_->library, fontFile.c_str(), 0, &font->impl_->face) != 0 ||
        FT_Set_Pixel_Sizes(font->impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        if (error) *error = "cannot open the font " + fontFile;
        return nullptr;
    }
    const FT_Size_Metrics& metrics = font->impl_->face->size->metrics;
    // Size metrics are in 1/64 pixel, hence the shift by 6.
    font->ascender_ = static_cast<int>(metrics.ascender >> 6);
    font->lineHeight_ = static_cast<int>(metrics.height >> 6);
    return font;
}

LabelFont::~LabelFont() = default;

// Byte-wise: the captions are asset names, which are ASCII.
int LabelFont::width(const std::string& text) const {
    long advance = 0;
    for (const char c : text) {
        // Without the cast a negative char would become a huge character code. Glyphs that fail to
        // load add no width, just as draw() skips them.
        if (FT_Load_Char(impl_->face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0) advance += impl_->face->glyph->advance.x;
    }
    return static_cast<int>(advance >> 6);
}

std::string LabelFont::fit(const std::string& text, int maxWidth) const {
    if (width(text) <= maxWidth) return text;
    std::string cut = text;
    while (!cut.empty() && width(cut + "...") > maxWidth) cut.pop_back();
    return cut + "...";
}

std::vector<std::string> LabelFont::wrap(const std::string& text, int maxWidth, int maxLines) const {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    std::vector<std::string> lines;
    std::size_t next = 0;
    while (next < words.size() && static_cast<int>(lines.size()) < maxLines) {
        // Each line takes its first word unmeasured, so the loop always advances; fit() cuts an
        // overlong word later.
        std::string line = words[next++];
        while (next < words.size() && width(line + " " + words[next]) <= maxWidth) line += " " + words[next++];
        lines.push_back(line);
    }
    // The next word already failed to fit on the last line, so joining the leftovers makes it too
    // wide and fit() ends it with dots.
    if (next < words.size() && !lines.empty()) {
        for (; next < words.size(); ++next) lines.back() += " " + words[next];
    }
    for (std::string& line : lines) line = fit(line, maxWidth);
    return lines;
}

void LabelFont::draw(PreviewImage& target, int x, int y, const std::string& text, const unsigned char rgb[3]) const {
    int penX = x;
    const int baseline = y + ascender_;
    for (const char c : text) {
        if (FT_Load_Char(impl_->face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = impl_->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = penX + glyph->bitmap_left + static_cast<int>(col);
                const int py = baseline - glyph->bitmap_top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= target.width || py >= target.height) continue;
                // Rows are `pitch` bytes apart, which can differ from the bitmap's width.
                const unsigned coverage = bitmap.buffer[static_cast<long>(row) * bitmap.pitch + col];
                std::uint8_t* out = target.rgba.data() + 4 * (static_cast<std::size_t>(py) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(px));
                // Coverage 51 of 255 puts a 255 channel over 55 as (255 * 51 + 55 * 204) / 255 =
                // 95; the alpha byte stays as it was.
                for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>((rgb[k] * coverage + out[k] * (255u - coverage)) / 255u);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
}

}  // namespace vantiro::content
