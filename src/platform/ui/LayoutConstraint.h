// One layout rule: item.attribute = reference.referenceAttribute + constant,
// where the reference is the item's superview or another view, or (for a
// width or height) nothing, making the constant an absolute size.
//
// Each view axis (horizontal position, vertical position, width, height) is
// decided by the highest-priority active constraint on it, so a normal and an
// alternative constraint on the same element swap roles by priority (the
// left-handed layout puts 250 and 750 the other way round).
#pragma once

#include <memory>
#include <string>

namespace vantiro {

class UIView;

enum class LayoutAttribute { leading, trailing, centerX, top, bottom, centerY, width, height, notAnAttribute };
enum class LayoutAxis { horizontal, vertical, width, height };

LayoutAxis axisOf(LayoutAttribute attribute);
const char* attributeName(LayoutAttribute attribute);

inline constexpr float layoutPriorityRequired = 1000.0f;
inline constexpr float layoutPriorityDefaultHigh = 750.0f;
inline constexpr float layoutPriorityDefaultLow = 250.0f;

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    // Relative to the item's superview.
    static std::shared_ptr<LayoutConstraint> toSuperview(const std::shared_ptr<UIView>& item, LayoutAttribute attribute,
                                                         float constant, float priority = layoutPriorityRequired,
                                                         std::string identifier = {});
    // Relative to another view's attribute on the same axis (e.g. top = other.bottom + 8).
    static std::shared_ptr<LayoutConstraint> toView(const std::shared_ptr<UIView>& item, LayoutAttribute attribute,
                                                    const std::shared_ptr<UIView>& reference,
                                                    LayoutAttribute referenceAttribute, float constant,
                                                    float priority = layoutPriorityRequired,
                                                    std::string identifier = {});
    // The superview's attribute relative to the item's: superview.attribute =
    // item.attribute + constant. A growing constant pulls the item inwards,
    // as a sheet's bottom inset does.
    static std::shared_ptr<LayoutConstraint> superviewToItem(const std::shared_ptr<UIView>& item,
                                                             LayoutAttribute attribute, float constant,
                                                             float priority = layoutPriorityRequired,
                                                             std::string identifier = {});
    // A fixed width or height.
    static std::shared_ptr<LayoutConstraint> fixedSize(const std::shared_ptr<UIView>& item, LayoutAttribute attribute,
                                                       float constant, float priority = layoutPriorityRequired,
                                                       std::string identifier = {});

    // nullptr once the view is gone; the solver then skips the constraint.
    std::shared_ptr<UIView> item() const { return item_.lock(); }
    LayoutAttribute attribute() const { return attribute_; }
    bool isRelativeToSuperview() const { return toSuperview_; }
    // True for superviewToItem: the constant counts from the item to the superview.
    bool isReversed() const { return reversed_; }
    std::shared_ptr<UIView> referenceView() const { return reference_.lock(); }
    LayoutAttribute referenceAttribute() const { return referenceAttribute_; }
    LayoutAxis axis() const { return axisOf(attribute_); }

    // Animatable: inside an animation block the change is recorded and animated.
    float constant() const { return constant_; }
    void setConstant(float constant);

    // 1..1000; values outside are clamped and logged.
    float priority() const { return priority_; }
    void setPriority(float priority);

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // "mainButton.trailing = superview.trailing - 20 @750", for logs and the renderer's debug view.
    std::string description() const;

    LayoutConstraint(const LayoutConstraint&) = delete;
    LayoutConstraint& operator=(const LayoutConstraint&) = delete;

private:
    LayoutConstraint() = default;

    std::weak_ptr<UIView> item_;
    LayoutAttribute attribute_ = LayoutAttribute::leading;
    bool toSuperview_ = true;
    bool reversed_ = false;
    std::weak_ptr<UIView> reference_;
    LayoutAttribute referenceAttribute_ = LayoutAttribute::leading;
    float constant_ = 0.0f;
    float priority_ = layoutPriorityRequired;
    bool active_ = true;
    std::string identifier_;
};

}  // namespace vantiro
