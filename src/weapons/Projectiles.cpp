#include "weapons/Projectiles.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/GeometryCache.h"
#include "platform/scene/Material.h"
#include "platform/scene/PhysicsBody.h"

namespace vantiro {

NodePtr makeBullet() {
    auto geometry = Geometry::sphere(0.015f);
    geometry->materials = {Material::make()};
    auto node = Node::make(geometry);
    node->setName("Bullet");
    auto body = PhysicsBody::make(PhysicsBodyType::Dynamic, PhysicsShape::fromGeometry(*geometry));
    body->affectedByGravity = false;
    body->categoryBitMask = projectileCategory::bullet;
    body->collisionBitMask = projectileCategory::target;
    // Without a contact-test mask no contact would ever be reported.
    body->contactTestBitMask = projectileCategory::target | projectileCategory::agent;
    node->setPhysicsBody(body);
    return node;
}

NodePtr makeTrajectoryDot() {
    // Every dot shares one sphere and one material, so a preview of 35 dots is one batch to draw.
    static const auto geometry = GeometryCache::sphere(
        0.01f, GeometryCache::material(LinearColor(0.0f, 1.0f, 1.0f, 1.0f), LightingModel::constant));
    auto node = Node::make(geometry);
    node->setName("Trajectory Dot");
    // The centre of the view must see past the preview to what it aims at.
    node->setHitTestable(false);
    auto body = PhysicsBody::make(PhysicsBodyType::Dynamic, PhysicsShape::fromGeometry(*geometry));
    // A dot marks the path; it neither falls, nor pushes, nor reports its neighbours.
    body->affectedByGravity = false;
    body->categoryBitMask = projectileCategory::trajectory;
    body->collisionBitMask = 0;
    body->contactTestBitMask = projectileCategory::target | projectileCategory::agent;
    node->setPhysicsBody(body);
    return node;
}

void makeTarget(Node& decoration) {
    if (decoration.physicsBody()) return;
    auto body = PhysicsBody::make(PhysicsBodyType::Static);
    body->categoryBitMask = projectileCategory::target;
    // Solid for bullets only: agents keep flying through decorations as before.
    body->collisionBitMask = projectileCategory::bullet;
    decoration.setPhysicsBody(body);
}

}  // namespace vantiro
