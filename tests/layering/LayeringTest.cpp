// The layering of src/ as a build fact: every include in the tree is held to
// the table in LayerRules.cpp, and the checker is shown to catch a leak.
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vantiro::layering {
namespace {

namespace fs = std::filesystem;

// A source tree of a few files under the system temp folder, removed afterwards.
class FixtureTree {
public:
    // The root's name joins the process id and the running test's name, so two test processes, or
    // two tests in one process, don't write into each other's folder. current_test_info() is null
    // outside a running test, so a tree can only be built inside a test body.
    FixtureTree() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("vantiro-layering-" + std::to_string(::getpid()) + "-" + info->name());
        // What an earlier run left under the same name would be scanned along with the fixture, so
        // the folder starts empty.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~FixtureTree() {
        // The overload with an error code reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A copy would share the root, and whichever object went first would delete the folder under
    // the other.
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    // Missing parent folders are made first, since a stream creates a file but no folder. The
    // temporary stream closes at the end of its statement, so the text is on disk before a scan
    // reads it.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// Keeps the scan's order, so a test that compares the whole list pins the order as well as the
// wording.
std::vector<std::string> described(const ScanResult& result) {
    std::vector<std::string> lines;
    for (const auto& v : result.forbidden) lines.push_back(describe(v));
    return lines;
}

TEST(Layering, EveryIncludeInTheSourceTreeKeepsToTheTable) {
    const fs::path source = VANTIRO_SOURCE_DIR;
    // A wrong path would give a scan with nothing forbidden, so the test first proves that it
    // looks at the real tree.
    ASSERT_TRUE(fs::is_regular_file(source / "platform" / "Platform.h")) << source << " is not the source tree";
    const ScanResult result = scanIncludes(source);
    // An empty list of leaks means something only if includes were in fact checked.
    ASSERT_GT(result.includesChecked, 0u);
    std::string report;
    for (const auto& line : described(result)) report += "\n  " + line;
    EXPECT_TRUE(result.forbidden.empty()) << "forbidden includes:" << report;
}

TEST(Layering, TheCheckerNamesTheFileLineAndEdgeOfALeak) {
    FixtureTree tree;
    tree.write("render/Allowed.cpp", "#include \"platform/foundation/Clock.h\"\n");
    // The leak stands on the third line, after a comment and a blank line, so the expected 3 shows
    // that lines are counted from one and that blank ones count.
    tree.write("render/Leak.cpp", "// draws\n\n#include \"app/HostedApp.h\"\n");
    const ScanResult result = scanIncludes(tree.root());
    // Neither included header exists in this tree, yet both count: a quoted include is held to the
    // table by its path alone.
    EXPECT_EQ(result.includesChecked, 2u);
    EXPECT_EQ(described(result), std::vector<std::string>{"render/Leak.cpp:3: render may not include app (\"app/HostedApp.h\")"});
}

TEST(Layering, IncludesAreFoundBesideTheFileThenFromTheRoot) {
    FixtureTree tree;
    // From platform/ui/gestures, two folders up and down again is platform/foundation/Log.h, an
    // allowed edge, so this file is absent from the expected list.
    tree.write("platform/ui/gestures/Router.h", "#include \"../../foundation/Log.h\"\n");
    tree.write("platform/foundation/Log.h", "#include <vector>\n#include \"stb_image.h\"\n");
    // Beside View.h the first include is platform/ui/gestures/Router.h, in the same layer. The
    // second has spaces after the hash and angle brackets, and must still be read as an include.
    tree.write("platform/ui/View.h", "#include \"gestures/Router.h\"\n#  include <platform/ar/Session.h>\n");
    // Empty but needed: the angle include of this header counts only because the file exists under
    // the root.
    tree.write("platform/ar/Session.h", "");
    tree.write("core/Panel.cpp", "#include \"../render/Chrome.h\"\n");
    tree.write("gadgets/Thing.cpp", "#include \"platform/foundation/Log.h\"\n");
    const ScanResult result = scanIncludes(tree.root());
    // The expected order goes by file path, not by the order of writing. Comparing the whole list
    // also shows that the allowed and third-party includes above raise nothing.
    EXPECT_EQ(described(result),
              (std::vector<std::string>{
                  "core/Panel.cpp:1: core may not include render (\"../render/Chrome.h\")",
                  "gadgets/Thing.cpp:1: folder gadgets has no row in the layer table (\"platform/foundation/Log.h\")",
                  "platform/ui/View.h:2: platform/ui may not include platform/ar (\"platform/ar/Session.h\")",
              }));
}

TEST(Layering, TheTableAllowsOnlyTheDocumentedEdges) {
    struct Edge {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Edges have a direction: app may include render, but render may not include app. The last row
    // has no entry in the table, so even platform is closed to it.
    const Edge edges[] = {
        {"platform/foundation", "platform/foundation", true},
        {"platform/foundation", "platform/scene", false},
        {"platform/foundation", "platform", false},
        {"platform/ui", "platform/foundation", true},
        {"platform/ui", "platform/ar", false},
        {"platform/services", "platform", false},
        {"platform", "platform/services", true},
        {"platform", "core", false},
        {"platform/scene", "render", false},
        {"render", "platform", true},
        {"render", "platform/scene", true},
        {"render", "core", false},
        {"render", "app", false},
        {"core", "platform/ar", true},
        {"pointer", "core", true},
        {"art", "tutorials", true},
        {"core", "render", false},
        {"settings", "app", false},
        {"app", "render", true},
        {"app", "core", true},
        {"gadgets", "platform", false},
    };
    for (const Edge& e : edges) EXPECT_EQ(mayInclude(e.from, e.to), e.allowed) << e.from << " -> " << e.to;
}

// Only platform keeps two folders of the path; deeper folders such as gestures or desktop don't
// change the layer, and a file name is never taken for a folder.
TEST(Layering, LayersAreTheFirstFolderOrThePlatformsFolder) {
    EXPECT_EQ(layerOf("platform/ui/gestures/GestureRouter.h"), "platform/ui");
    EXPECT_EQ(layerOf("platform/Platform.h"), "platform");
    EXPECT_EQ(layerOf("render/chrome/TextPainter.h"), "render");
    EXPECT_EQ(layerOf("app/desktop/DesktopWindow.cpp"), "app");
    EXPECT_EQ(layerOf("main.cpp"), "");
}

}  // namespace
}  // namespace vantiro::layering
