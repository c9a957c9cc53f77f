// The OpenGL ES 3 renderer: draws the platform's state as a person sees the
// screen. First the camera image (the simulated room filmed from the device
// pose, with the room's light, the torch and camera grain), then the scene
// graph over it, then the chrome on top. It reads the platform and never
// changes it; it knows nothing of the controller, whose view settings arrive
// as the platform's SceneViewOptions.
//
// Every call needs a current OpenGL ES 3.0 context (HeadlessGLContext on a
// machine without a display, the window's context on the desktop).
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Image.h"
#include "platform/scene/SceneViewOptions.h"

#include <memory>
#include <string>
#include <variant>

namespace vantiro {

class Platform;

class Renderer {
public:
    // A message when the context lacks what is needed or a shader fails.
    static std::variant<std::unique_ptr<Renderer>, std::string> create(const ContentLocator& content);
    virtual ~Renderer() = default;

    // The whole screen (AR view and chrome) into the bound framebuffer, which
    // is `pixelWidth` x `pixelHeight`: the 390 x 844-point portrait screen scaled.
    virtual void drawScreen(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) = 0;
    // The AR view alone (camera image and content, no chrome).
    virtual Image snapshot(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) = 0;
    // The whole screen, chrome included.
    virtual Image screenshot(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) = 0;
    // What the rear camera would capture now: the room alone, no virtual
    // content, no chrome. Safe to call while the AR view is being drawn.
    virtual Image renderCameraImage(const Platform& platform, int pixelWidth, int pixelHeight) = 0;
};

}  // namespace vantiro
