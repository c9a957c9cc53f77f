// Map: value coercions for the typed reads, the JSON entry codec, loading
// (with the corrupt-file path), setters, synchronize.
#include "UserDefaults.h"

#include "AtomicFile.h"
#include "PlatformLog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace vantiro {
namespace {

using Json = nlohmann::json;

constexpr const char* loadWhere = "UserDefaults::load()";

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char holds for bytes above 127 where char is signed. It works byte by byte, enough for the ASCII
// words boolForKey() compares with.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Accepts a text only if the whole of it is one finite number. "2.5" gives 2.5, while "2.5px"
// stops before the end, " 2.5" and "" fail at once, and "inf" parses but is dropped by the finite
// check. std::from_chars ignores the locale, so the point is the decimal separator everywhere.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Each value is written with its type beside it, because JSON alone cannot tell a date from a
// string. The type names must match those in decode(), and a new alternative in Value needs a
// branch in both functions.
Json encode(const UserDefaults::Value& value) {
    return std::visit(
        [](const auto& held) -> Json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) return {{"type", "bool"}, {"value", held}};
            if constexpr (std::is_same_v<T, double>) return {{"type", "double"}, {"value", held}};
            if constexpr (std::is_same_v<T, Date>) return {{"type", "date"}, {"value", held.iso8601()}};
            if constexpr (std::is_same_v<T, std::string>) return {{"type", "string"}, {"value", held}};
        },
        value);
}

// nullopt, with `why` filled, for an entry this version cannot read.
std::optional<UserDefaults::Value> decode(const Json& entry, std::string& why) {
    // The order of the tests counts: operator[] on a const Json requires the key to exist, so
    // contains() has to come first.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("value")) {
        why = "not a {\"type\", \"value\"} entry";
        return std::nullopt;
    }
    const std::string type = entry["type"].get<std::string>();
    const Json& value = entry["value"];
    if (type == "bool" && value.is_boolean()) return UserDefaults::Value(value.get<bool>());
    // is_number() also takes integers, so an entry written as 3 reads as 3.0.
    if (type == "double" && value.is_number()) return UserDefaults::Value(value.get<double>());
    if (type == "string" && value.is_string()) return UserDefaults::Value(value.get<std::string>());
    if (type == "date" && value.is_string()) {
        if (auto date = Date::fromIso8601(value.get<std::string>())) return UserDefaults::Value(*date);
        // Returns here with its own reason, since the type did match and only the text failed to
        // parse.
        why = "date '" + value.get<std::string>() + "' is not ISO-8601";
        return std::nullopt;
    }
    // A known type that gets this far had a value of the wrong JSON kind, such as "bool" with the
    // text "true".
    if (type == "bool" || type == "double" || type == "string" || type == "date") {
        why = "value does not match its type '" + type + "'";
    } else {
        why = "unknown type '" + type + "'";
    }
    return std::nullopt;
}

// "20261213T180805Z": sortable and free of characters file systems dislike.
std::string compactTimestamp(Date date) {
    // The first 19 characters of an ISO-8601 text like 2026-12-13T18:08:05Z run to the seconds;
    // cutting there drops a fraction and the zone, and the Z is put back at the end.
    std::string iso = date.iso8601().substr(0, 19);
    std::erase_if(iso, [](char c) { return c == '-' || c == ':'; });
    return iso + "Z";
}

// JSON has no NaN or infinity: the library would write null, which decode() would then skip as a
// mismatch at the next load.
bool isStorable(const UserDefaults::Value& value) {
    if (const auto* number = std::get_if<double>(&value)) return std::isfinite(*number);
    if (const auto* date = std::get_if<Date>(&value)) return std::isfinite(date->secondsSince1970());
    return true;
}

}  // namespace

std::filesystem::path UserDefaults::fileIn(const std::filesystem::path& configFolder) {
    return configFolder / "defaults.json";
}

// The clock is used only while loading, to stamp the name of a file that is set aside.
UserDefaults::UserDefaults(std::filesystem::path file, const Clock& clock) : file_(std::move(file)) { load(clock); }

// ---- reads -------------------------------------------------------------------

bool UserDefaults::boolForKey(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    const Value& value = found->second;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    // Any number but zero counts as true, so 2.0 is true although the text "2" is false below.
    if (const auto* number = std::get_if<double>(&value)) return *number != 0.0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        const std::string lowered = lowercase(*text);
        return lowered == "true" || lowered == "yes" || lowered == "1";
    }
    // Only a date gets here; it has no truth value.
    return false;
}

// A missing key, a date and a text that is not a number all read as 0.0; objectForKey() tells a
// missing key from a stored zero.
double UserDefaults::doubleForKey(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return 0.0;
    const Value& value = found->second;
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1.0 : 0.0;
    if (const auto* text = std::get_if<std::string>(&value)) return parseNumber(*text).value_or(0.0);
    return 0.0;
}

std::optional<UserDefaults::Value> UserDefaults::objectForKey(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

// ---- loading -----------------------------------------------------------------

void UserDefaults::load(const Clock& clock) {
    std::error_code fsError;
    if (!std::filesystem::exists(file_, fsError)) return;  // a fresh store

    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        platformLog(loadWhere, "cannot open '" + file_.string() + "'; starting with an empty store");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        platformLog(loadWhere, "cannot read '" + file_.string() + "'; starting with an empty store");
        return;
    }

    // With exceptions off, a parse error comes back as a discarded value, tested next. An empty
    // file ends there too.
    const Json document = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return setAside("not valid JSON (damaged or truncated)", clock);
    if (!document.is_object() || !document.contains("version") || !document["version"].is_number_integer()) {
        return setAside("no format version", clock);
    }
    const auto version = document["version"].get<long long>();
    // A newer file is moved away rather than read in part, so the next synchronize(), which writes
    // formatVersion, cannot replace it.
    if (version > formatVersion) return setAside("format version " + std::to_string(version) + " is newer than " + std::to_string(formatVersion), clock);
    if (version < 1) return setAside("format version " + std::to_string(version) + " is not valid", clock);
    if (!document.contains("values") || !document["values"].is_object()) return setAside("no \"values\" object", clock);

    // One unreadable entry costs only itself. A skipped key is not in values_, so the next
    // synchronize() writes the file without it.
    for (const auto& [key, entry] : document["values"].items()) {
        std::string why;
        if (auto value = decode(entry, why)) {
            values_.emplace(key, std::move(*value));
        } else {
            platformLog(loadWhere, "skipped key '" + key + "': " + why);
        }
    }
}

// Renames the file instead of deleting it, which keeps its contents for inspection and frees the
// path for the next synchronize(). If the rename fails, the file stays where it was and the store
// is still empty.
void UserDefaults::setAside(const std::string& reason, const Clock& clock) {
    values_.clear();
    const std::string stem = file_.string() + ".corrupt-" + compactTimestamp(clock.now());
    std::filesystem::path keptAs = stem;
    std::error_code fsError;
    // The stamp has a resolution of one second, so a name may be taken: the second file in the
    // same second ends in "Z-2", the third in "Z-3". Without the search, rename could replace an
    // earlier kept file.
    for (int attempt = 2; std::filesystem::exists(keptAs, fsError); ++attempt) {
        keptAs = stem + "-" + std::to_string(attempt);
    }
    std::filesystem::rename(file_, keptAs, fsError);
    if (fsError) {
        platformLog(loadWhere, "'" + file_.string() + "' is unusable (" + reason + ") and could not be moved aside (" +
                                   fsError.message() + "); starting with an empty store");
        return;
    }
    platformLog(loadWhere, "'" + file_.string() + "' is unusable (" + reason + "); kept as '" + keptAs.string() +
                               "', starting with an empty store");
}

// ---- writes ------------------------------------------------------------------

void UserDefaults::setBool(const std::string& key, bool value) { values_[key] = value; }

// A refused value leaves the key's earlier value in place.
void UserDefaults::setDouble(const std::string& key, double value) {
    if (!std::isfinite(value)) {
        platformLog("UserDefaults::setDouble()", "refused a non-finite value for key '" + key + "'");
        return;
    }
    values_[key] = value;
}

// nullopt removes the key, whereas a refused value leaves the old one untouched.
void UserDefaults::setObject(const std::string& key, std::optional<Value> value) {
    if (!value) {
        values_.erase(key);
        return;
    }
    if (!isStorable(*value)) {
        platformLog("UserDefaults::setObject()", "refused a non-finite value for key '" + key + "'");
        return;
    }
    values_[key] = std::move(*value);
}

// The URL is kept as plain text without a check, so it is saved and read back as a string.
void UserDefaults::setURL(const std::string& key, std::optional<std::string> url) {
    if (!url) {
        values_.erase(key);
        return;
    }
    values_[key] = std::move(*url);
}

void UserDefaults::removeObjectForKey(const std::string& key) { values_.erase(key); }

// Setters change only the values in memory; this writes the whole store anew. After a failure the
// values are still held, so a later call can try again.
bool UserDefaults::synchronize() {
    // Starts as an object, not a null Json, so that an empty store is written as {} and passes the
    // "values" check in load().
    Json values = Json::object();
    for (const auto& [key, value] : values_) values[key] = encode(value);
    const Json document = {{"version", formatVersion}, {"values", std::move(values)}};
    // Text that is not UTF-8 is written with replacement characters rather than failing the whole store.

    std::string error;
    if (!writeFileAtomically(file_, document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", &error)) {
        platformLog("UserDefaults::synchronize()", error);
        return false;
    }
    return true;
}

}  // namespace vantiro
