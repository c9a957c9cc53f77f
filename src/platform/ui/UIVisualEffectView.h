// A panel that blurs what lies behind it (the info sheet). It takes touches
// itself so taps on the sheet's background do not fall through to the AR view.
#pragma once

#include "UIView.h"

namespace vantiro {

enum class BlurStyle { light, dark, regular };

class UIVisualEffectView : public UIView {
public:
    explicit UIVisualEffectView(Rect frame = {}, BlurStyle style = BlurStyle::dark) : UIView(frame), style_(style) {
        userInteractionEnabled_ = true;
    }
    ViewKind kind() const override { return ViewKind::visualEffect; }

    BlurStyle blurStyle() const { return style_; }
    void setBlurStyle(BlurStyle style) { style_ = style; }

private:
    BlurStyle style_;
};

}  // namespace vantiro
