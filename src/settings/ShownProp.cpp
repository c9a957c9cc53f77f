/*
 * Loads the clone before touching the temporary-model slot, then empties that slot, fills it, and
 * places and scales the node before attaching it.
 */
#include "settings/ShownProp.h"

#include "platform/Platform.h"

namespace vantiro {

NodePtr showPropAhead(ViewController& vc, std::string_view sceneName, float scale) {
    NodePtr prop = vc.cloneOfScene(sceneName);
    if (!prop) return nullptr;
    vc.removeTemporaryModel();
    vc.art.temporaryDecoration.model = prop;
    prop->setPosition(vc.pointInFrontOfCamera());
    prop->setScale(Vector3(scale));
    vc.platform().scene().rootNode()->addChildNode(prop);
    return prop;
}

}  // namespace vantiro
