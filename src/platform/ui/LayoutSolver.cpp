/*
 * Turns constraints into frames in two steps: it picks one winner for each view and axis, then
 * walks the tree repeatedly and writes the frames those winners ask for. The winners stay fixed
 * through the passes, while frames are read live, so a view sees what earlier ones were just
 * given. Nothing is kept between calls, so a changed constant or priority needs a new
 * resolveLayout().
 */
#include "LayoutSolver.h"

#include "UIView.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <unordered_map>

namespace vantiro {
namespace {

// Bounds the work when views refer to each other in a circle and never settle.
constexpr int maximumPasses = 4;
// LayoutAxis values index the winners array, so this must match the number of axes in that enum.
constexpr std::size_t axisCount = 4;

using Winners = std::array<std::shared_ptr<LayoutConstraint>, axisCount>;

void forEachView(UIView& root, const std::function<void(UIView&)>& visit) {
    visit(root);
    // Copy: a visit never changes the tree, but keep the walk independent of that.
    const auto children = root.subviews();
    for (const auto& child : children) forEachView(*child, visit);
}

bool inSubtree(const UIView& view, const UIView& root) { return &view == &root || view.isDescendantOf(root); }

// Passing this test is what lets the code below use the superview or reference view without a null
// check. A rule that fails it takes no slot, so one of lower priority can win.
bool applicable(const LayoutConstraint& c, const UIView& root) {
    if (!c.isActive()) return false;
    const auto item = c.item();
    if (!item || !inSubtree(*item, root)) return false;
    if (c.referenceAttribute() == LayoutAttribute::notAnAttribute) return true;
    if (c.isRelativeToSuperview()) return item->superview() != nullptr;
    return c.referenceView() != nullptr;
}

std::unordered_map<const UIView*, Winners> collectWinners(UIView& root) {
    std::unordered_map<const UIView*, Winners> winners;
    forEachView(root, [&](UIView& holder) {
        for (const auto& c : holder.constraints()) {
            if (!applicable(*c, root)) continue;
            // Keyed by item, not by holder, as a constraint may be kept on a different view.
            auto& slot = winners[c->item().get()][static_cast<std::size_t>(c->axis())];
            if (!slot || c->priority() > slot->priority()) slot = c;
        }
    });
    return winners;
}

float valueOf(const Rect& r, LayoutAttribute attribute) {
    switch (attribute) {
        case LayoutAttribute::leading: return r.minX();
        case LayoutAttribute::trailing: return r.maxX();
        case LayoutAttribute::centerX: return r.center().x;
        case LayoutAttribute::top: return r.minY();
        case LayoutAttribute::bottom: return r.maxY();
        case LayoutAttribute::centerY: return r.center().y;
        case LayoutAttribute::width: return r.width;
        case LayoutAttribute::height: return r.height;
        case LayoutAttribute::notAnAttribute: break;
    }
    return 0.0f;
}

// The reference rectangle expressed in the item's parent's coordinates.
Rect referenceRect(const LayoutConstraint& c, const UIView& item) {
    const UIView* parent = item.superview();
    if (c.isRelativeToSuperview()) return {0.0f, 0.0f, parent->frame().width, parent->frame().height};
    // Both frames are in screen coordinates, so a reference at (50, 120) with the item's parent at
    // (40, 100) gives (10, 20).
    Rect r = c.referenceView()->frameInScreen();
    if (parent != nullptr) {
        const Rect p = parent->frameInScreen();
        r.x -= p.x;
        r.y -= p.y;
    }
    return r;
}

float targetValue(const LayoutConstraint& c, const UIView& item) {
    if (c.referenceAttribute() == LayoutAttribute::notAnAttribute) return c.constant();
    const float reference = valueOf(referenceRect(c, item), c.referenceAttribute());
    // Reversed means superview = item + constant, so the constant is subtracted: a superview
    // bottom of 800 with constant 30 puts the item's bottom at 770.
    return c.isReversed() ? reference - c.constant() : reference + c.constant();
}

// Sizes come first because trailing and centre positions subtract them: a trailing target of 380
// with width 100 gives x = 280. Leading and trailing share one slot, so setting both doesn't
// stretch a view.
Rect solvedFrame(const UIView& item, const Winners& w) {
    Rect f = item.frame();
    if (const auto& c = w[static_cast<std::size_t>(LayoutAxis::width)]) f.width = std::max(0.0f, targetValue(*c, item));
    if (const auto& c = w[static_cast<std::size_t>(LayoutAxis::height)]) f.height = std::max(0.0f, targetValue(*c, item));
    if (const auto& c = w[static_cast<std::size_t>(LayoutAxis::horizontal)]) {
        const float v = targetValue(*c, item);
        if (c->attribute() == LayoutAttribute::leading) f.x = v;
        if (c->attribute() == LayoutAttribute::trailing) f.x = v - f.width;
        if (c->attribute() == LayoutAttribute::centerX) f.x = v - f.width * 0.5f;
    }
    if (const auto& c = w[static_cast<std::size_t>(LayoutAxis::vertical)]) {
        const float v = targetValue(*c, item);
        if (c->attribute() == LayoutAttribute::top) f.y = v;
        if (c->attribute() == LayoutAttribute::bottom) f.y = v - f.height;
        if (c->attribute() == LayoutAttribute::centerY) f.y = v - f.height * 0.5f;
    }
    return f;
}

}  // namespace

void resolveLayout(UIView& root) {
    const auto winners = collectWinners(root);
    if (winners.empty()) return;
    // A view that refers to one later in the walk first sees its old frame, so each pass settles
    // one more link. Three views, each placed by the next, are right after three passes, and the
    // fourth finds no change.
    for (int pass = 0; pass < maximumPasses; ++pass) {
        bool changed = false;
        forEachView(root, [&](UIView& view) {
            const auto it = winners.find(&view);
            if (it == winners.end()) return;
            const Rect f = solvedFrame(view, it->second);
            if (!(f == view.frame())) {
                view.setFrame(f);
                changed = true;
            }
        });
        if (!changed) break;
    }
}

// Gathers the winners afresh, so it reflects current priorities, and moves nothing.
std::shared_ptr<LayoutConstraint> winningConstraint(UIView& root, const UIView& item, LayoutAxis axis) {
    const auto winners = collectWinners(root);
    const auto it = winners.find(&item);
    if (it == winners.end()) return nullptr;
    return it->second[static_cast<std::size_t>(axis)];
}

}  // namespace vantiro
