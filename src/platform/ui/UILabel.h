// A line of text over the camera view (status, tips, menu labels). The text is
// optional: "no text" (nil) and the empty string are different states.
#pragma once

#include "UIView.h"

namespace vantiro {

enum class TextAlignment { natural, left, center, right, justified };

struct Font {
    std::string name = "System";
    float size = 17.0f;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

class UILabel : public UIView {
public:
    explicit UILabel(Rect frame = {}) : UIView(frame) {}
    ViewKind kind() const override { return ViewKind::label; }

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text) { text_ = std::move(text); }

    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }

    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }

    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }

private:
    std::optional<std::string> text_;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::natural;
    Font font_;
};

}  // namespace vantiro
