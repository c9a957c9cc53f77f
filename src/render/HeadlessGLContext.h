// An OpenGL ES 3 context without a window: EGL on Mesa's surfaceless
// platform, so rendering works on a server with no display and no GPU.
#pragma once

#include <memory>
#include <string>
#include <variant>

namespace vantiro {

class HeadlessGLContext {
public:
    // A message when EGL or an ES 3 context is not available.
    static std::variant<std::unique_ptr<HeadlessGLContext>, std::string> create();
    virtual ~HeadlessGLContext() = default;
    virtual void makeCurrent() = 0;
};

}  // namespace vantiro
