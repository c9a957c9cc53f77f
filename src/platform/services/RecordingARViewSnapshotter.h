// Test double of the AR view snapshotter: counts the snapshots taken and
// answers each with the picture the test set (by default a mid-grey one of
// the portrait size), so a test can tell which picture a tool kept.
#pragma once

#include "platform/services/ARViewSnapshotter.h"

#include <cstdint>

namespace vantiro {

class RecordingARViewSnapshotter final : public ARViewSnapshotter {
public:
    RecordingARViewSnapshotter() : picture_(kARViewSnapshotWidth, kARViewSnapshotHeight) {
        for (std::size_t i = 0; i < picture_.pixels.size(); ++i) picture_.pixels[i] = (i % 4 == 3) ? 255 : 128;
    }

    Image snapshot() override {
        ++snapshots_;
        return picture_;
    }

    void setPicture(Image picture) { picture_ = std::move(picture); }
    int snapshots() const { return snapshots_; }

private:
    Image picture_;
    int snapshots_ = 0;
};

}  // namespace vantiro
