// The prop a mode shows ahead of the user (the boombox, the wrenches, the
// sticky note): loaded from its scene file, 1 m ahead of the camera, scaled
// evenly, hung under the scene's root and kept as the shown model, so the
// per-frame update carries it and leaving the mode takes it away.
#pragma once

#include "core/ViewController.h"

#include <string_view>

namespace vantiro {

// Replaces the shown model; nothing (and the old one kept) when the scene
// file cannot load, which the loader logs.
NodePtr showPropAhead(ViewController& vc, std::string_view sceneName, float scale);

}  // namespace vantiro
