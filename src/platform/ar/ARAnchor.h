// Anchors: positions the tracker keeps in the world. Each is an immutable
// snapshot; an update hands out a new object with the same identifier, so a
// caller that keeps one sees the anchor as it was when it was handed out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Math.h"

namespace vantiro {

enum class ARAnchorKind { generic, plane, face };
enum class ARPlaneAlignment { horizontal, vertical };

class ARAnchor {
public:
    ARAnchor(std::string identifier, const Matrix4& transform, std::string name = {})
        : identifier_(std::move(identifier)), name_(std::move(name)), transform_(transform) {}
    virtual ~ARAnchor() = default;
    ARAnchor(const ARAnchor&) = default;
    ARAnchor& operator=(const ARAnchor&) = default;

    virtual ARAnchorKind kind() const { return ARAnchorKind::generic; }
    const std::string& identifier() const { return identifier_; }
    // What the app that added the anchor calls it; empty for the tracker's own.
    const std::string& name() const { return name_; }
    // World transform of the anchor's frame.
    const Matrix4& transform() const { return transform_; }

private:
    std::string identifier_;
    std::string name_;
    Matrix4 transform_;
};

using ARAnchorPtr = std::shared_ptr<const ARAnchor>;

// A detected flat surface. Its local y axis is the surface normal (up for a
// floor, out of the wall towards the room for a wall); the detected region is
// the rectangle `center` +- `extent` / 2 along local x and z.
class ARPlaneAnchor final : public ARAnchor {
public:
    ARPlaneAnchor(std::string identifier, const Matrix4& transform, ARPlaneAlignment alignment, const Vector3& center,
                  const Vector3& extent)
        : ARAnchor(std::move(identifier), transform), alignment_(alignment), center_(center), extent_(extent) {}

    ARAnchorKind kind() const override { return ARAnchorKind::plane; }
    ARPlaneAlignment alignment() const { return alignment_; }
    // In the anchor's frame; y is always 0.
    const Vector3& center() const { return center_; }
    // Sizes along local x and z; y is always 0.
    const Vector3& extent() const { return extent_; }

private:
    ARPlaneAlignment alignment_;
    Vector3 center_;
    Vector3 extent_;
};

// A tracked face. Its local +z points out of the face, towards the camera
// that sees it.
class ARFaceAnchor final : public ARAnchor {
public:
    using ARAnchor::ARAnchor;
    ARAnchorKind kind() const override { return ARAnchorKind::face; }
};

// Deterministic anchor identifiers in UUID form: "00000000-0000-4000-8000-"
// followed by a 12-digit hexadecimal counter. Identifiers that come back from
// a world map are reserved so that new ones never repeat them.
class AnchorIdentifiers {
public:
    std::string next();
    void reserve(const std::string& identifier);

private:
    std::uint64_t last_ = 0;
};

}  // namespace vantiro
