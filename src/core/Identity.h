// Who made the product: the home page, the ownership notice and the console
// welcome line. Read from the content file "data/identity.json" when it is
// there, so a build can be re-branded without touching code; otherwise the
// built-in values below stand.
#pragma once

#include "platform/foundation/ContentLocator.h"

#include <optional>
#include <string>

namespace vantiro {

// What the credits show: the pages they open and their texts. A page
// address with a scheme ("https://...") is a web address; one without names
// a local page under the content roots ("web/maker.html"), so the product's
// own pages work offline.
struct CreditsTexts {
    std::string makerName = "The Vantiro Makers";
    std::string productPage = "web/product.html";
    std::string makerPage = "web/maker.html";
    // Follows "<app> was built using <engine>".
    std::string engineCredit = ", the augmented-reality engine by The Vantiro Makers.";
    std::string productDescription =
        "\n\nWith augmented reality your room becomes a playground. Place flying saucers and little aliens "
        "in the real world and watch them wander about on their own.\n\n"
        "Take 3D photographs that stay pinned where you took them, and pinch-scale 3D stickers onto "
        "anything in the room.\n\n"
        "Draw in the air with the 3D brush and place decorations on floors, walls and tables.\n\n"
        "Tap anywhere to bring up the 3D cursor: a shortcut to the camera, the art supplies, the music "
        "and a new saucer. The companion sticker pack brings the same characters into your messages.\n\n"
        "The engine supports 1000+ active UFO's that are influenced by the art and the environment you "
        "create. Tap one to pick it up and move it somewhere else.";
    std::string makerNote =
        "Vantiro was made and published by The Vantiro Makers, a small team who love building "
        "playful things for the real world.\n\nHave fun, and make something wonderful!\n\n"
        "- The Vantiro Makers";
};

struct Identity {
    static constexpr const char* contentName = "data/identity.json";

    // The product's home page: a local page by default (see CreditsTexts).
    std::optional<std::string> homepage = std::string("web/index.html");
    std::string makerName = "The Vantiro Makers";
    // One line; the controller puts two line breaks in front of it.
    std::string ownershipNotice = "Copyright (c) 2026 The Vantiro Makers. All rights reserved.";
    std::string welcomeLine = "Welcome to Vantiro, the augmented-reality sandbox by The Vantiro Makers!";
    std::string classifierQueueLabel = "vantiro.plantid";
    CreditsTexts credits;

    // The built-in values overlaid with what the content file gives; a missing
    // file gives the built-ins, a malformed one too (logged). Members of the
    // wrong type are ignored one by one; "homepage": null means no home page.
    static Identity load(const ContentLocator& content);
};

}  // namespace vantiro
