// The base element of the chrome: a rectangle in its parent's coordinates with
// visibility, opacity, colours and children. Plain state only; a renderer
// draws it, the controller changes it, the gesture router hit-tests it.
//
// Views are held by shared_ptr (the parent owns its children, the controller
// keeps further references); the parent link is a plain pointer that the
// parent clears when it lets a child go.
#pragma once

#include "Color.h"
#include "UIGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

class LayoutConstraint;
class UIGestureRecognizer;

// What a renderer needs to know to pick a drawing routine without casting around.
enum class ViewKind { view, button, label, textView, visualEffect };

// The drawing layer's border and rounding; "no border colour" is an absent colour.
struct ViewLayer {
    float borderWidth = 0.0f;
    std::optional<Color> borderColor;
    float cornerRadius = 0.0f;
};

class UIView : public std::enable_shared_from_this<UIView> {
public:
    explicit UIView(Rect frame = {});
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    virtual ViewKind kind() const { return ViewKind::view; }

    // A name for finding the element from the runner, the tests and the log.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // It or any ancestor hidden: nothing of it is on screen.
    bool isEffectivelyHidden() const;

    // Clamped to 0..1. Inside an animation block the change is recorded and animated.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);

    // In the parent's coordinate space.
    const Rect& frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }
    Vector2 center() const { return frame_.center(); }
    void setCenter(Vector2 center);
    // The frame in screen points (the root's frame origin included).
    Rect frameInScreen() const;

    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }

    ViewLayer& layer() { return layer_; }
    const ViewLayer& layer() const { return layer_; }
    float cornerRadius() const { return layer_.cornerRadius; }
    void setCornerRadius(float radius) { layer_.cornerRadius = radius; }

    // Whether the view itself takes a touch that lands on it. Unlike a
    // device toolkit, a view that does not still lets its children take
    // touches: chrome containers are transparent to the AR view around
    // their buttons. Plain views default to false.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // --- tree ---
    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // Later children draw over earlier ones. Refuses null, itself and its own
    // ancestors (a cycle); a child of another parent moves here.
    bool addSubview(const std::shared_ptr<UIView>& child);
    void removeFromSuperview();
    bool isDescendantOf(const UIView& ancestor) const;
    UIView& rootView();
    // Depth first, this view included; nullptr when absent.
    UIView* findViewNamed(std::string_view name);

    // --- layout ---
    // Constraints kept here; `resolveLayout` applies every constraint of a subtree.
    bool addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    bool removeConstraint(const LayoutConstraint& constraint);
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    // Positions this view's subtree from the constraints now.
    void layoutIfNeeded();

    // --- gestures attached to this element (the AR view's live in the GestureRouter) ---
    bool addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    bool removeGestureRecognizer(const UIGestureRecognizer& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

protected:
    bool userInteractionEnabled_ = false;

private:
    std::string name_;
    bool hidden_ = false;
    float alpha_ = 1.0f;
    Rect frame_;
    std::optional<Color> backgroundColor_;
    ViewLayer layer_;
    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
};

}  // namespace vantiro
