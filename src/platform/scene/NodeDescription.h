// A node as plain data, for the runner's dump and the controller's fields:
// name, whether it hangs in a tree, its transform (local and world), what
// it shows (geometry and first material) and how many children it has.
// Floats print as the shortest decimal that reads back as the same float.
#pragma once

#include "platform/foundation/Math.h"

#include <nlohmann/json.hpp>

namespace vantiro {

class Geometry;
class Node;
struct Material;
struct MaterialContents;
enum class GeometryKind;

nlohmann::json describeNode(const Node& node);
// {kind, dimensions by name, text for 3D text}.
nlohmann::json describeGeometry(const Geometry& geometry);
// {diffuse, emission, lightingModel, metalness}.
nlohmann::json describeMaterial(const Material& material);
// A colour as [r, g, b, a] (linear), an image asset by its name, a decoded
// image as "<image WxH>".
nlohmann::json describeContents(const MaterialContents& contents);
// A vector as [x, y, z], each the shortest decimal that reads back the same.
nlohmann::json describeVector(const Vector3& v);
// "plane", "box", "sphere", "cylinder", "text" or "mesh": how dumps and archives name a geometry kind.
const char* geometryKindName(GeometryKind kind);

}  // namespace vantiro
