// The snapshotter of a system without OpenGL: a black picture of the AR
// view's size, and a log line saying why, so a tool that takes a photo
// still gets one and carries on.
#pragma once

#include "platform/services/ARViewSnapshotter.h"

#include <string>

namespace vantiro {

class BlankARViewSnapshotter final : public ARViewSnapshotter {
public:
    explicit BlankARViewSnapshotter(std::string reason = "no renderer is installed") : reason_(std::move(reason)) {}
    Image snapshot() override;

private:
    std::string reason_;
};

}  // namespace vantiro
