// The hit-test tree keeps its branches in this allocator; a block of 2 MB
// or more must start on a 2 MB boundary (or the kernel cannot back it with
// huge pages) and a vector growing through it must keep its contents.
#include "platform/scene/HugePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantiro {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

struct alignas(64) Line {
    std::uint64_t value = 0;
    std::uint64_t rest[7] = {};
};

TEST(HugePageAllocator, GrowingPastHugePagesKeepsContentsAndAlignment) {
    std::vector<Line, HugePageAllocator<Line>> lines;
    const std::size_t count = 3 * kHugePage / sizeof(Line);  // through small blocks into huge ones, reallocating on the way
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back({i, {}});
        const auto address = reinterpret_cast<std::uintptr_t>(lines.data());
        ASSERT_EQ(address % alignof(Line), 0u) << "at " << i;
        if (lines.capacity() * sizeof(Line) >= kHugePage) {
            ASSERT_EQ(address % kHugePage, 0u) << "at " << i;
        }
    }
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(lines[i].value, i);
    lines.resize(10);
    lines.shrink_to_fit();  // back to a small block
    EXPECT_EQ(lines[9].value, 9u);
}

}  // namespace
}  // namespace vantiro
