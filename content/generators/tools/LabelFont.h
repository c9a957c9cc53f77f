// Text for the contact sheet's captions: one FreeType face drawn in a single
// colour onto an RGBA picture, with words wrapped to a width.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PreviewRenderer.h"

namespace vantiro::content {

class LabelFont {
public:
    // nullptr with `error` set when FreeType cannot open the file.
    static std::unique_ptr<LabelFont> open(const std::string& fontFile, int pixelSize, std::string* error);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    int lineHeight() const { return lineHeight_; }
    int width(const std::string& text) const;
    // Splits at spaces so each line fits `maxWidth`; a word longer than the
    // width is cut with an ellipsis. At most `maxLines` lines, the last one
    // ellipsised when text is left over.
    std::vector<std::string> wrap(const std::string& text, int maxWidth, int maxLines) const;
    // Draws one line with its top-left corner at (x, y), alpha-blended.
    void draw(PreviewImage& target, int x, int y, const std::string& text, const unsigned char rgb[3]) const;

private:
    LabelFont() = default;
    std::string fit(const std::string& text, int maxWidth) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int lineHeight_ = 0;
    int ascender_ = 0;
};

}  // namespace vantiro::content
