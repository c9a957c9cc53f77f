// Positions the chrome from its constraints. For every view of a subtree and
// each of its four axes (horizontal position, vertical position, width,
// height) the highest-priority active constraint wins; equal priorities keep
// the one added first. An axis without a constraint keeps the frame's value.
#pragma once

#include "LayoutConstraint.h"

#include <memory>
#include <vector>

namespace vantiro {

class UIView;

// Applies the winners to the frames of `root` and its descendants. Frames that
// refer to other views are settled in a few passes, so the order in which
// views refer to each other does not matter.
void resolveLayout(UIView& root);

// The winning constraint of one axis of `item`, among the constraints kept in
// the subtree of `root`; nullptr when none applies.
std::shared_ptr<LayoutConstraint> winningConstraint(UIView& root, const UIView& item, LayoutAxis axis);

}  // namespace vantiro
