/*
 * Builds and checks layout rules and prints them as text; it moves no view itself. The factories
 * log bad input and return nullptr, so a caller must test the result. A rule they do return has a
 * real attribute on its item side and a priority from 1 to 1000. The setters only change stored
 * values, which take effect when the solver next reads the rules.
 */
#include "LayoutConstraint.h"

#include "AnimationCapture.h"
#include "UIView.h"
#include "platform/foundation/PlatformLog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vantiro {
namespace {

// The negated test also catches NaN, which std::clamp would hand back unchanged and which would
// upset the solver's comparisons, so it becomes 1000. Other values go to the nearer end: 1200
// gives 1000 and 0 gives 1.
float clampedPriority(float priority, const char* where) {
    if (!(priority >= 1.0f && priority <= layoutPriorityRequired)) {
        platformLog(where, "priority outside 1..1000 clamped");
        if (std::isnan(priority)) return layoutPriorityRequired;
        return std::clamp(priority, 1.0f, layoutPriorityRequired);
    }
    return priority;
}

std::string nameOf(const std::shared_ptr<UIView>& view) {
    if (!view) return "(gone)";
    return view->name().empty() ? "(unnamed)" : view->name();
}

}  // namespace

// Attributes on one axis compete for one slot in the solver and may be related to each other.
// notAnAttribute also comes out as height, so callers have to rule it out before they rely on the
// answer.
LayoutAxis axisOf(LayoutAttribute attribute) {
    switch (attribute) {
        case LayoutAttribute::leading:
        case LayoutAttribute::trailing:
        case LayoutAttribute::centerX:
            return LayoutAxis::horizontal;
        case LayoutAttribute::top:
        case LayoutAttribute::bottom:
        case LayoutAttribute::centerY:
            return LayoutAxis::vertical;
        case LayoutAttribute::width:
            return LayoutAxis::width;
        case LayoutAttribute::height:
        case LayoutAttribute::notAnAttribute:
            break;
    }
    return LayoutAxis::height;
}

const char* attributeName(LayoutAttribute attribute) {
    switch (attribute) {
        case LayoutAttribute::leading: return "leading";
        case LayoutAttribute::trailing: return "trailing";
        case LayoutAttribute::centerX: return "centerX";
        case LayoutAttribute::top: return "top";
        case LayoutAttribute::bottom: return "bottom";
        case LayoutAttribute::centerY: return "centerY";
        case LayoutAttribute::width: return "width";
        case LayoutAttribute::height: return "height";
        case LayoutAttribute::notAnAttribute: break;
    }
    return "none";
}

// Both sides use the same attribute, so trailing with -20 ends the item 20 short of the
// superview's trailing edge. The superview isn't stored but looked up at layout time, so the rule
// still holds if the item moves to another parent.
std::shared_ptr<LayoutConstraint> LayoutConstraint::toSuperview(const std::shared_ptr<UIView>& item,
                                                                LayoutAttribute attribute, float constant,
                                                                float priority, std::string identifier) {
    if (!item || attribute == LayoutAttribute::notAnAttribute) {
        platformLog("LayoutConstraint::toSuperview()", "needs an item and an attribute");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    c->item_ = item;
    c->attribute_ = attribute;
    c->toSuperview_ = true;
    c->referenceAttribute_ = attribute;
    c->constant_ = constant;
    c->priority_ = clampedPriority(priority, "LayoutConstraint::toSuperview()");
    c->identifier_ = std::move(identifier);
    return c;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::superviewToItem(const std::shared_ptr<UIView>& item,
                                                                    LayoutAttribute attribute, float constant,
                                                                    float priority, std::string identifier) {
    auto c = toSuperview(item, attribute, constant, priority, std::move(identifier));
    // Only the sign with which the constant counts differs from toSuperview(), so its checks and
    // log entry serve both, and a refusal passes through as nullptr.
    if (c) c->reversed_ = true;
    return c;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::toView(const std::shared_ptr<UIView>& item,
                                                           LayoutAttribute attribute,
                                                           const std::shared_ptr<UIView>& reference,
                                                           LayoutAttribute referenceAttribute, float constant,
                                                           float priority, std::string identifier) {
    // notAnAttribute has to be refused before the axis check below, which would take it for height
    // and let it pair with a real height.
    if (!item || !reference || item == reference || attribute == LayoutAttribute::notAnAttribute ||
        referenceAttribute == LayoutAttribute::notAnAttribute) {
        platformLog("LayoutConstraint::toView()", "needs two different views and two attributes");
        return nullptr;
    }
    // Leading may follow trailing or centerX, but a width can't follow a height, as those are
    // separate axes.
    if (axisOf(attribute) != axisOf(referenceAttribute)) {
        platformLog("LayoutConstraint::toView()", std::string("cannot relate ") + attributeName(attribute) + " to " +
                                                       attributeName(referenceAttribute));
        return nullptr;
    }
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    c->item_ = item;
    c->attribute_ = attribute;
    c->toSuperview_ = false;
    c->reference_ = reference;
    c->referenceAttribute_ = referenceAttribute;
    c->constant_ = constant;
    c->priority_ = clampedPriority(priority, "LayoutConstraint::toView()");
    c->identifier_ = std::move(identifier);
    return c;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::fixedSize(const std::shared_ptr<UIView>& item,
                                                              LayoutAttribute attribute, float constant,
                                                              float priority, std::string identifier) {
    if (!item || (attribute != LayoutAttribute::width && attribute != LayoutAttribute::height)) {
        platformLog("LayoutConstraint::fixedSize()", "needs an item and a width or height");
        return nullptr;
    }
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    c->item_ = item;
    c->attribute_ = attribute;
    c->toSuperview_ = false;
    // Marks an absolute size for the solver and description(). The default, leading, would make
    // the rule depend on a reference view it never has.
    c->referenceAttribute_ = LayoutAttribute::notAnAttribute;
    c->constant_ = constant;
    c->priority_ = clampedPriority(priority, "LayoutConstraint::fixedSize()");
    c->identifier_ = std::move(identifier);
    return c;
}

// The recorder must get the old value before it is overwritten, since the animator starts from it.
// The new value is stored at once even inside an animation block, where the animator reads it back
// as the end.
void LayoutConstraint::setConstant(float constant) {
    if (auto* recorder = activeAnimationRecorder()) recorder->willSetConstant(*this, constant_);
    constant_ = constant;
}

// Not reported to the recorder, so a priority changed in an animation block isn't animated.
void LayoutConstraint::setPriority(float priority) {
    priority_ = clampedPriority(priority, "LayoutConstraint::setPriority()");
}

std::string LayoutConstraint::description() const {
    const std::string itemSide = nameOf(item()) + '.' + attributeName(attribute_);
    const std::string referenceSide =
        (toSuperview_ ? std::string("superview") : nameOf(referenceView())) + '.' + attributeName(referenceAttribute_);
    std::ostringstream out;
    if (referenceAttribute_ == LayoutAttribute::notAnAttribute) {
        out << itemSide << " = " << constant_;
    } else {
        // A reversed constraint reads from the superview's side.
        out << (reversed_ ? referenceSide : itemSide) << " = " << (reversed_ ? itemSide : referenceSide);
        // The sign is printed as an operator, so -20 reads as minus 20, and a zero constant is
        // left out.
        if (constant_ != 0.0f) out << (constant_ < 0.0f ? " - " : " + ") << std::fabs(constant_);
    }
    out << " @" << priority_;
    if (!active_) out << " (inactive)";
    if (!identifier_.empty()) out << " [" << identifier_ << ']';
    return out.str();
}

}  // namespace vantiro
