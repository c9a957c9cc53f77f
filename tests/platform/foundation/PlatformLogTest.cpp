/*
 * Checks that a scoped capture takes log lines over from the sink set before it and gives them
 * back when it ends.
 */
#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>

namespace vantiro {

TEST(PlatformLog, CaptureSeesLinesWithTheirOriginAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    auto previous = setPlatformLogSink([&](const std::string& line) { outer.push_back(line); });
    {
        ScopedPlatformLogCapture capture;
        platformLog("Thing::load()", "file missing");
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"Thing::load(): file missing"});
        EXPECT_TRUE(capture.contains("missing"));
        EXPECT_TRUE(outer.empty());
    }
    platformLog("Thing::save()", "done");
    EXPECT_EQ(outer, std::vector<std::string>{"Thing::save(): done"});
    // The sink refers to outer, so it must be replaced before outer is destroyed.
    setPlatformLogSink(std::move(previous));
}

}  // namespace vantiro
