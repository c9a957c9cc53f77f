// The per-user settings store: one flat namespace of string keys holding
// Bool, Double, Date or String values (URLs are stored as strings).
//
// Reads follow the platform convention: an absent Bool reads false, an
// absent Double 0, an absent object nullopt. Writes change memory only;
// synchronize() writes the whole store to disk, atomically. Nothing is saved
// implicitly (not at destruction either): callers synchronize after every
// change or batch of changes.
//
// The file is human-readable JSON, e.g. <config>/defaults.json:
//   { "version": 1,
//     "values": { "leftyMode":  { "type": "bool",   "value": true },
//                 "startTime":  { "type": "date",   "value": "2026-12-13T18:08:05.25Z" },
//                 "pauseDuration": { "type": "double", "value": 12.5 } } }
// Dates keep microseconds. A corrupt, truncated or newer-version file never
// stops start-up: the store starts empty, the bad file is kept beside it as
// "defaults.json.corrupt-<UTC timestamp>" and platformLog says why. An entry
// of unknown type is skipped with a log line; the other entries load.
//
// Main thread only.
#pragma once

#include "Clock.h"
#include "Date.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace vantiro {

class UserDefaults {
public:
    using Value = std::variant<bool, double, Date, std::string>;
    static constexpr int formatVersion = 1;

    // The store's file inside a configuration folder.
    static std::filesystem::path fileIn(const std::filesystem::path& configFolder);

    // Loads `file` now. The clock only stamps the name a corrupt file is kept under.
    UserDefaults(std::filesystem::path file, const Clock& clock);

    const std::filesystem::path& file() const { return file_; }

    // Bool as is; Double true when non-zero; String true for "true", "yes"
    // or "1" (any case); a Date or an absent key false.
    bool boolForKey(const std::string& key) const;
    // Double as is; Bool 1 or 0; a String holding a whole number parses;
    // anything else 0.
    double doubleForKey(const std::string& key) const;
    std::optional<Value> objectForKey(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    // Not-a-number and infinities cannot be stored (the file could not hold
    // them): refused with a log line, the old value stays.
    void setDouble(const std::string& key, double value);
    // nullopt removes the key.
    void setObject(const std::string& key, std::optional<Value> value);
    void setURL(const std::string& key, std::optional<std::string> url);
    void removeObjectForKey(const std::string& key);

    // Every key and value, sorted by key.
    const std::map<std::string, Value>& dictionaryRepresentation() const { return values_; }

    // Writes the whole store (temporary file in the same folder, flushed,
    // renamed over the old one). False, with a log line, when it could not.
    bool synchronize();

private:
    void load(const Clock& clock);
    void setAside(const std::string& reason, const Clock& clock);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

}  // namespace vantiro
