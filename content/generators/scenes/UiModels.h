// The interface props, each in its own model units (the code scales them when
// it loads them: the clock by 0.55, the boombox by 0.045, the floppy disk and
// sticky note by 0.03, the wrenches by 0.02, the ruler by 0.015, the friend
// figure by 0.0015, the clapperboard by 0.001). Fronts face +z, except the
// clock, whose dial faces -z because the code turns it half a turn.
#pragma once

#include <string>

#include "SceneModel.h"

namespace vantiro::content {

SceneNode clockModel(const std::string& name);
SceneNode boomboxModel(const std::string& name);
SceneNode floppyDiskModel(const std::string& name);
SceneNode wrenchModel(const std::string& name, bool admin);
SceneNode addFriendModel(const std::string& name);
SceneNode stickyNoteModel(const std::string& name);
SceneNode clapperboardModel(const std::string& name);
SceneNode rulerModel(const std::string& name);

}  // namespace vantiro::content
