// Map: per-frame state (Caches), the tree walk that draws one view and then
// its children, the per-kind content (button image and title, label text,
// text view, web page, visual effect tint), then render/compose.
#include "render/chrome/ChromeCompositor.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/Viewport.h"
#include "platform/services/WebView.h"
#include "platform/ui/ChromeRoot.h"
#include "platform/ui/LayoutSolver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIVisualEffectView.h"
#include "render/chrome/AlertSheetPainter.h"
#include "render/chrome/ChromeFonts.h"
#include "render/chrome/ChromeImageCache.h"
#include "render/chrome/PixelCanvas.h"
#include "render/chrome/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

namespace {

constexpr float invisibleAlpha = 0.01f;
constexpr float largestScale = 16.0f;

// A button's title when the model gives no font for it.
constexpr Font buttonTitleFont{"System", 17.0f, false};
// Room a text view keeps between its edges and its text, in points.
constexpr float textViewInsetX = 5.0f;
constexpr float textViewInsetY = 8.0f;
// How far a visual effect view spreads the chrome beneath it, in points.
constexpr float blurRadius = 6.0f;
// The web page's address bar, in points.
constexpr float addressBarHeight = 36.0f;
constexpr float addressSize = 13.0f;
constexpr Color addressColor{0.35f, 0.35f, 0.38f, 1.0f};
constexpr Color addressBarLine{0.85f, 0.85f, 0.87f, 1.0f};

// The blur shows through a tint, as a material does on a device.
Color tintOf(BlurStyle style) {
    switch (style) {
        case BlurStyle::light: return {1.0f, 1.0f, 1.0f, 0.35f};
        case BlurStyle::dark: return {0.0f, 0.0f, 0.0f, 0.45f};
        case BlurStyle::regular: return {0.6f, 0.6f, 0.6f, 0.3f};
    }
    return {0.0f, 0.0f, 0.0f, 0.45f};
}

TextAlignment leftToRight(TextAlignment alignment) {
    return alignment == TextAlignment::natural || alignment == TextAlignment::justified ? TextAlignment::left
                                                                                         : alignment;
}

}  // namespace

struct ChromeCompositor::Caches {
    explicit Caches(const ContentLocator& content) : images(content), fonts(content) {}

    ChromeImageCache images;
    ChromeFonts fonts;
    ChromeLayer layer;
    std::vector<std::uint32_t> blurScratch;
    const WebView* webPage = nullptr;
    std::string webViewName = "webView";
};

namespace {

// Everything one frame's walk needs, so the recursive calls stay short.
struct FrameContext {
    PixelCanvas& canvas;
    float scale;
    ChromeImageCache& images;
    ChromeFonts& fonts;
    std::vector<PixelRect>& blurRegions;
    std::vector<std::uint32_t>& blurScratch;
    const WebView* webPage;
    const std::string& webViewName;

    PixelRectF pixels(const Rect& r) const { return {r.x * scale, r.y * scale, r.width * scale, r.height * scale}; }
    // The whole pixels a frame covers, for text boxes and images.
    PixelRect snapped(const Rect& r) const { return roundedPixels(pixels(r)); }
};

void drawTextIn(FrameContext& f, const Rect& box, const std::string& text, const Font& font, const Color& color,
              TextAlignment alignment, float opacity, bool centerVertically) {
    if (text.empty()) return;
    TextPainter* painter = f.fonts.painterFor(font);
    if (painter == nullptr) return;
    TextBlockStyle style;
    style.pixelSize = font.size * f.scale;
    style.color = color;
    style.alignment = leftToRight(alignment);
    style.centerVertically = centerVertically;
    style.opacity = opacity;
    painter->draw(f.canvas, f.snapped(box), text, style);
}

// Aspect-fit: the whole image inside the frame, centred, proportions kept.
// `scaledTo` gives the source resampled to a size.
template <typename ScaledTo>
void drawFitted(FrameContext& f, const Image& source, const Rect& frame, float opacity, ScaledTo scaledTo) {
    if (source.empty()) return;
    const PixelRectF box = f.pixels(frame);
    const float fit = std::min(box.width / static_cast<float>(source.width), box.height / static_cast<float>(source.height));
    const int w = static_cast<int>(std::lround(static_cast<float>(source.width) * fit));
    const int h = static_cast<int>(std::lround(static_cast<float>(source.height) * fit));
    const Image* image = scaledTo(w, h);
    if (image == nullptr) return;
    const int x = static_cast<int>(std::lround(box.x + (box.width - static_cast<float>(w)) * 0.5f));
    const int y = static_cast<int>(std::lround(box.y + (box.height - static_cast<float>(h)) * 0.5f));
    f.canvas.drawImage(*image, x, y, opacity);
}

void drawButtonImage(FrameContext& f, const std::string& assetName, const Rect& frame, float opacity) {
    const Image* source = f.images.original(assetName);
    if (source == nullptr) return;
    drawFitted(f, *source, frame, opacity, [&](int w, int h) { return f.images.scaled(assetName, w, h); });
}

void drawButtonPicture(FrameContext& f, const std::shared_ptr<const Image>& picture, const Rect& frame, float opacity) {
    drawFitted(f, *picture, frame, opacity, [&](int w, int h) { return f.images.scaledPicture(picture, w, h); });
}

void drawWebPage(FrameContext& f, const Rect& frame, float opacity) {
    if (f.webPage == nullptr) return;
    const auto url = f.webPage->currentUrl();
    if (!url) return;
    const Rect bar{frame.x, frame.y, frame.width, std::min(addressBarHeight, frame.height)};
    drawTextIn(f, bar.insetBy(12.0f, 0.0f), *url, Font{"System", addressSize, false}, addressColor,
             TextAlignment::center, opacity, true);
    f.canvas.fillRoundedRect(f.pixels({frame.x, bar.maxY(), frame.width, 1.0f / f.scale}), 0.0f,
                             premultiply(addressBarLine, opacity));
    if (f.webPage->isLoading()) {
        const Rect page{frame.x, bar.maxY(), frame.width, frame.height - bar.height};
        drawTextIn(f, page, "Loading\u2026", Font{"System", addressSize, false}, addressColor, TextAlignment::center,
                 opacity, true);
    }
}

void drawContent(FrameContext& f, const UIView& view, const Rect& frame, float opacity) {
    switch (view.kind()) {
        case ViewKind::visualEffect: {
            const PixelRect region =
                intersect(enclosingPixels(f.pixels(frame)), {0, 0, f.canvas.target().width, f.canvas.target().height});
            if (region.width > 0 && region.height > 0) {
                f.blurRegions.push_back(region);
                // Chrome already drawn beneath the sheet is blurred here; the AR view by the renderer.
                f.canvas.blur(region, static_cast<int>(std::lround(blurRadius * f.scale)), f.blurScratch);
            }
            const auto& effect = static_cast<const UIVisualEffectView&>(view);
            f.canvas.fillRoundedRect(f.pixels(frame), view.cornerRadius() * f.scale,
                                     premultiply(tintOf(effect.blurStyle()), opacity));
            break;
        }
        case ViewKind::button: {
            const auto& button = static_cast<const UIButton&>(view);
            if (const auto& picture = button.decodedBackgroundImage()) {
                drawButtonPicture(f, picture, frame, opacity);
            } else if (const auto image = button.currentBackgroundImage()) {
                drawButtonImage(f, *image, frame, opacity);
            }
            if (const auto title = button.currentTitle()) {
                drawTextIn(f, frame, *title, buttonTitleFont, Color::white(), TextAlignment::center, opacity, true);
            }
            break;
        }
        case ViewKind::label: {
            const auto& label = static_cast<const UILabel&>(view);
            if (label.text()) {
                drawTextIn(f, frame, *label.text(), label.font(), label.textColor(), label.textAlignment(), opacity,
                         true);
            }
            break;
        }
        case ViewKind::textView: {
            const auto& textView = static_cast<const UITextView&>(view);
            drawTextIn(f, frame.insetBy(textViewInsetX, textViewInsetY), textView.text(), textView.font(),
                     textView.textColor(), textView.textAlignment(), opacity, false);
            break;
        }
        case ViewKind::view:
            if (view.name() == f.webViewName) drawWebPage(f, frame, opacity);
            break;
    }
}

// `origin`: the parent's top-left on screen, in points. Parents do not clip
// their children (the model has no clipping flag; menu labels sit outside
// their items), so only the layer's edges bound the drawing.
void drawView(FrameContext& f, const UIView& view, Vector2 origin, float parentOpacity) {
    if (view.isHidden()) return;
    const float opacity = parentOpacity * view.alpha();
    if (opacity < invisibleAlpha) return;
    const Rect frame{origin.x + view.frame().x, origin.y + view.frame().y, view.frame().width, view.frame().height};
    const float radius = view.cornerRadius() * f.scale;

    if (const auto& background = view.backgroundColor()) {
        f.canvas.fillRoundedRect(f.pixels(frame), radius, premultiply(*background, opacity));
    }
    drawContent(f, view, frame, opacity);
    for (const auto& child : view.subviews()) drawView(f, *child, frame.origin(), opacity);
    // The border lies over the content and the children, as a layer's border does.
    const ViewLayer& layer = view.layer();
    if (layer.borderWidth > 0.0f && layer.borderColor) {
        f.canvas.strokeRoundedRect(f.pixels(frame), radius, layer.borderWidth * f.scale,
                                   premultiply(*layer.borderColor, opacity));
    }
}

}  // namespace

ChromeCompositor::ChromeCompositor(ContentLocator content)
    : content_(std::move(content)), caches_(std::make_unique<Caches>(content_)) {}

ChromeCompositor::~ChromeCompositor() = default;

void ChromeCompositor::setWebPage(const WebView* page, std::string frameViewName) {
    caches_->webPage = page;
    caches_->webViewName = std::move(frameViewName);
}

const ChromeLayer& ChromeCompositor::render(const ChromeRoot& chrome, float scale) {
    ChromeLayer& layer = caches_->layer;
    layer.blurRegions.clear();
    if (!std::isfinite(scale) || scale <= 0.0f || scale > largestScale) {
        platformLog("ChromeCompositor::render()", "refused scale " + std::to_string(scale));
        layer.pixels = Image();
        return layer;
    }
    const Viewport screen;
    const int width = static_cast<int>(std::lround(screen.width * scale));
    const int height = static_cast<int>(std::lround(screen.height * scale));
    if (layer.pixels.width != width || layer.pixels.height != height) layer.pixels = Image(width, height);
    PixelCanvas canvas(layer.pixels);
    canvas.clear();

    const std::shared_ptr<UIView>& root = chrome.rootViewHandle();
    if (!root) return layer;
    // The layout pass a display runs before drawing: priorities or constants
    // changed since the last pass take effect in this frame.
    resolveLayout(*root);

    FrameContext f{canvas, scale, caches_->images, caches_->fonts, layer.blurRegions, caches_->blurScratch,
                   caches_->webPage, caches_->webViewName};
    drawView(f, *root, {0.0f, 0.0f}, 1.0f);

    const AlertPresenter& alerts = chrome.alerts();
    if (const auto& alert = alerts.presented()) {
        paintAlertSheet(canvas, *alert, alerts.layout(), scale, screen.width, screen.height, caches_->fonts);
    }
    return layer;
}

ChromeLayer ChromeCompositor::compose(const ChromeRoot& chrome, float scale) { return render(chrome, scale); }

}  // namespace vantiro
