// EGL on Mesa's surfaceless platform: no window system, no surface; the
// renderer draws into its own framebuffer objects.
#include "render/HeadlessGLContext.h"

#include "platform/foundation/PlatformLog.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <string_view>

namespace vantiro {
namespace {

class SurfacelessContext final : public HeadlessGLContext {
public:
    SurfacelessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    // The display stays initialised for the life of the process: terminating
    // it unloads the driver, which the next context would load again, and
    // leaves the driver's own process-lifetime allocations without a module
    // that leak checkers could attribute them to.
    ~SurfacelessContext() override {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglReleaseThread();
    }
    SurfacelessContext(const SurfacelessContext&) = delete;
    SurfacelessContext& operator=(const SurfacelessContext&) = delete;

    void makeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

private:
    EGLDisplay display_;
    EGLContext context_;
};

std::string failure(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    std::string message = what + " (EGL error " + code + ")";
    platformLog("HeadlessGLContext::create()", message);
    return message;
}

}  // namespace

std::variant<std::unique_ptr<HeadlessGLContext>, std::string> HeadlessGLContext::create() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || std::string_view(extensions).find("EGL_MESA_platform_surfaceless") == std::string_view::npos) {
        return failure("EGL lacks the surfaceless platform (EGL_MESA_platform_surfaceless)");
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return failure("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return failure("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return failure("eglInitialize failed");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        eglTerminate(display);
        return failure("EGL cannot bind OpenGL ES");
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // Surfaceless contexts need no config on Mesa; ask for one anyway and fall back to none.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) config = EGL_NO_CONFIG_KHR;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return failure("no OpenGL ES 3 context");
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return failure("the OpenGL ES 3 context cannot be made current without a surface");
    }
    return std::unique_ptr<HeadlessGLContext>(std::make_unique<SurfacelessContext>(display, context));
}

}  // namespace vantiro
