// A block of read-only text (the info sheet's body). It takes touches itself
// (a device scrolls it), so a tap on it never reaches the AR view.
#pragma once

#include "UILabel.h"

namespace vantiro {

class UITextView : public UIView {
public:
    explicit UITextView(Rect frame = {}) : UIView(frame) { userInteractionEnabled_ = true; }
    ViewKind kind() const override { return ViewKind::textView; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }

    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }

    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }

private:
    std::string text_;
    bool editable_ = false;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::natural;
    Font font_;
};

}  // namespace vantiro
