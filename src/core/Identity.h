// Who made the product: the home page, the ownership notice and the console
// welcome line. Read from the content file "data/identity.json" when it is
// there, so a build can be re-branded without touching code; otherwise the
// built-in values below stand.
#pragma once

#include "platform/foundation/ContentLocator.h"

#include <optional>
#include <string>

namespace vantiro {

struct Identity {
    static constexpr const char* contentName = "data/identity.json";

    std::optional<std::string> homepage = std::string("https://vantiro.example/");
    std::string makerName = "The Vantiro Makers";
    // One line; the controller puts two line breaks in front of it.
    std::string ownershipNotice = "Copyright (c) 2026 The Vantiro Makers. All rights reserved.";
    std::string welcomeLine = "Welcome to Vantiro, the augmented-reality sandbox by The Vantiro Makers!";
    std::string classifierQueueLabel = "vantiro.plantid";

    // The built-in values overlaid with what the content file gives; a missing
    // file gives the built-ins, a malformed one too (logged). Members of the
    // wrong type are ignored one by one; "homepage": null means no home page.
    static Identity load(const ContentLocator& content);
};

}  // namespace vantiro
