// Code under src/ may only name content that the catalogue lists: a quoted
// "art.scnassets/..." path, "UISound - ..." sound or "Sticker N" image that
// nothing generates would fail only at run time, silently.
#include <fstream>

#include <gtest/gtest.h>

#include "ContentCatalogue.h"
#include "SourceReferences.h"

namespace vantiro::contenttest {
namespace {

// Collects each entry's name, file and aliases in one set, because code may refer to content by
// any of them.
std::set<std::string> knownNames() {
    std::string error;
    const auto entries = loadCatalogue(std::filesystem::path(VANTIRO_CONTENT_DIR) / "catalogue.json", &error);
    std::set<std::string> known;
    // A catalogue that fails to load gives an empty set instead of a failure here, so callers have
    // to notice it themselves.
    if (!entries) return known;
    for (const CatalogueEntry& e : *entries) {
        known.insert(e.name);
        known.insert(e.file);
        for (const std::string& alias : e.aliases) known.insert(alias);
    }
    return known;
}

TEST(SourceReferences, FindsTheContentNamesInQuotedLiterals) {
    // In a raw string the backslashes stay in the text, so the scanner meets \" just as it would
    // in a source file. The '"' on the same line checks that a lone quote character does not shift
    // the pairing of the quote marks after it.
    const std::string code = R"(
        load("art.scnassets/#UI/Clock.scn");   // a scene
        play("UISound - Undo");                // a sound by base name
        open("sounds/UISound - Soft Tap.mp3"); // a sound by file
        sticker("Sticker 12");
        prefix("art.scnassets/#Agents/" + model); // a folder, completed at run time
        text("Sticker "); text("UISound - ");  // prefixes only
        quote('"'); escaped("say \"art.scnassets/KRV.scn\"");
    )";
    std::vector<std::string> names;
    for (const ContentReference& r : referencesIn(code, "fixture.cpp")) names.push_back(r.name);
    // The order is that of the text. "Soft Tap" has lost both its folder and its extension, and
    // the three bare prefixes add nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"art.scnassets/#UI/Clock.scn", "UISound - Undo", "UISound - Soft Tap", "Sticker 12",
                                               "art.scnassets/KRV.scn"}));
}

TEST(SourceReferences, ReportsANameTheCatalogueLacks) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vantiro-content-refs-test";
    // The folder name is fixed, so files left by an interrupted run must go first or they would be
    // scanned too.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the walk reads it.
    std::ofstream(folder / "sub" / "Uses.cpp") << "auto a = \"art.scnassets/#UI/Clock.scn\";\nauto b = \"UISound - Kazoo\";\n";
    std::ofstream(folder / "notes.txt") << "\"Sticker 99\"";  // not source: ignored
    // This relies on the real catalogue listing Clock.scn. With an empty set both names would be
    // reported and the size check would fail.
    const auto unknown = unknownReferences(folder, knownNames());
    // Cleaning up before the assertions removes the folder even when ASSERT_EQ leaves the test
    // early.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].name, "UISound - Kazoo");
    EXPECT_EQ(unknown[0].line, 2);
}

TEST(SourceReferences, EveryNameQuotedUnderSrcIsCatalogued) {
    const std::set<std::string> known = knownNames();
    // An empty set means the catalogue did not load; stopping here avoids reporting every name in
    // the tree as unknown.
    ASSERT_FALSE(known.empty());
    for (const ContentReference& r : unknownReferences(VANTIRO_SOURCE_TREE, known)) {
        // ADD_FAILURE does not stop the test, so one run lists every unknown name.
        ADD_FAILURE() << r.file.string() << ":" << r.line << " names \"" << r.name << "\", which content/catalogue.json does not list";
    }
}

}  // namespace
}  // namespace vantiro::contenttest
