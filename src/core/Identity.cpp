/*
 * Builds the product's identity by starting from the built-in values and replacing, key by key,
 * what the content file gives. A bad entry costs only itself, while a file that is not a JSON
 * object leaves all the built-ins standing.
 */
#include "core/Identity.h"

#include "platform/foundation/PlatformLog.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace vantiro {

namespace {

// Writes only when the key holds a string. A missing key is silent; null counts as a wrong type
// here and is logged.
void takeString(const nlohmann::json& json, const char* key, std::string& into) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string()) {
        into = it->get<std::string>();
    } else {
        platformLog("Identity::load()", std::string("ignoring \"") + key + "\": not a string");
    }
}

}  // namespace

Identity Identity::load(const ContentLocator& content) {
    Identity identity;
    auto file = content.resolve(contentName);
    if (!file) return identity;

    std::ifstream in(*file);
    // With exceptions off, a syntax error yields a discarded value, which is no object, so broken
    // text and a top-level array meet the same check.
    auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        platformLog("Identity::load()", "\"" + file->string() + "\" is not a JSON object; using the built-in identity");
        return identity;
    }
    if (auto it = json.find("homepage"); it != json.end()) {
        if (it->is_null()) {
            identity.homepage.reset();
        } else if (it->is_string()) {
            identity.homepage = it->get<std::string>();
        } else {
            platformLog("Identity::load()", "ignoring \"homepage\": neither a string nor null");
        }
    }
    takeString(json, "makerName", identity.makerName);
    takeString(json, "ownershipNotice", identity.ownershipNotice);
    takeString(json, "welcomeLine", identity.welcomeLine);
    takeString(json, "classifierQueueLabel", identity.classifierQueueLabel);
    takeString(json, "productPage", identity.credits.productPage);
    takeString(json, "makerPage", identity.credits.makerPage);
    takeString(json, "engineCredit", identity.credits.engineCredit);
    takeString(json, "productDescription", identity.credits.productDescription);
    takeString(json, "makerNote", identity.credits.makerNote);
    // Copied after the overlay, so a makerName from the file reaches the credits too.
    identity.credits.makerName = identity.makerName;
    return identity;
}

}  // namespace vantiro
