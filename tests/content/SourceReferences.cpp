/*
 * Scans source text one character at a time for quoted literals, without parsing the language, and
 * turns those that name content into references with a file and line. The folder walk reads each
 * source file whole, passes its text to the scanner and keeps the references whose normalised name
 * is absent from the given set. Normalising comes before the lookup, so the set must hold names in
 * the same form: full scene paths, sounds without ".mp3" and whole sticker names. Nothing is kept
 * between calls.
 */
#include "SourceReferences.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vantiro::contenttest {

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The content name a literal refers to, or empty when it names none. A name
// inside a longer text ends at a quote mark.
std::string contentName(const std::string& literal) {
    // The match may start anywhere in the literal, so text before the content name is dropped.
    if (const auto at = literal.find("art.scnassets/"); at != std::string::npos) {
        // Without a closing quote mark, find returns npos and the count is still huge, which
        // substr cuts to the end of the literal.
        const std::string path = literal.substr(at, literal.find('"', at) - at);
        return endsWith(path, "/") ? std::string() : path;
    }
    if (const auto at = literal.find("UISound - "); at != std::string::npos) {
        std::string name = literal.substr(at, literal.find('"', at) - at);
        if (endsWith(name, ".mp3")) name.resize(name.size() - 4);
        return name == "UISound - " ? std::string() : name;
    }
    const std::string sticker = "Sticker ";
    // The size test comes first because all_of is true for an empty range, which would let a bare
    // "Sticker " count as a name.
    if (literal.size() > sticker.size() && literal.compare(0, sticker.size(), sticker) == 0 &&
        std::all_of(literal.begin() + static_cast<std::ptrdiff_t>(sticker.size()), literal.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return literal;
    }
    return {};
}
}  // namespace

std::vector<ContentReference> referencesIn(const std::string& text, const std::filesystem::path& file) {
    std::vector<ContentReference> out;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '\'' ) {  // skip a character literal such as '"'
            // The search starts after the quoted character, or one further on after a backslash,
            // so the middle mark of '\'' is not taken for the closing one.
            const std::size_t close = text.find('\'', i + (i + 1 < text.size() && text[i + 1] == '\\' ? 3 : 2));
            // The distance limit tells a character literal from an apostrophe in prose, whose next
            // partner is usually far away. In that case just the apostrophe is skipped.
            if (close != std::string::npos && close - i <= 4) i = close;
            continue;
        }
        if (c != '"') continue;
        std::string literal;
        std::size_t j = i + 1;
        for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
            // The backslash is dropped and the next character kept, so an escaped quote mark does
            // not end the literal but stays in it, where contentName uses it as the end of a name.
            if (text[j] == '\\' && j + 1 < text.size()) ++j;
            literal += text[j];
        }
        const std::string name = contentName(literal);
        if (!name.empty()) out.push_back({file, line, name});
        i = j;
    }
    return out;
}

std::vector<ContentReference> unknownReferences(const std::filesystem::path& folder, const std::set<std::string>& known) {
    std::vector<ContentReference> unknown;
    std::error_code ec;
    // The error code replaces exceptions for opening and advancing: a folder that cannot be opened
    // gives an empty result, and an error on the way ends the walk.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc" && ext != ".mm" && ext != ".m") continue;
        std::ifstream in(it->path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        for (ContentReference& ref : referencesIn(buffer.str(), it->path())) {
            if (known.count(ref.name) == 0) unknown.push_back(std::move(ref));
        }
    }
    return unknown;
}

}  // namespace vantiro::contenttest
