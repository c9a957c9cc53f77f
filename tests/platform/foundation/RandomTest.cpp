#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vantiro {
namespace {

TEST(Random, IsTheStandardMersenneTwisterSoSeedsReproduceRuns) {
    Random random;  // seed 5489
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = random.nextUInt32();
    EXPECT_EQ(value, 4123659995u);  // the 10000th output every conforming mt19937 gives

    Random a(42), b(42), c(43);
    const std::uint32_t first = a.nextUInt32();
    EXPECT_EQ(first, b.nextUInt32());
    EXPECT_NE(first, c.nextUInt32());
    a.seed(42);
    EXPECT_EQ(a.nextUInt32(), first);
}

TEST(Random, UniformStaysInItsRangeAndUsesOneDrawEach) {
    Random random(7), twin(7);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double value = random.uniform(-0.5, 1.5);
        ASSERT_GE(value, -0.5);
        ASSERT_LT(value, 1.5);
        sum += value;
        twin.nextUInt32();
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.05);
    EXPECT_EQ(random.nextUInt32(), twin.nextUInt32());
    EXPECT_EQ(random.uniform(3.0, 3.0), 3.0);
}

TEST(Random, RandomElementIsTheDrawModuloTheLength) {
    Random random(11), twin(11);
    const std::vector<std::string> models = {"UFO1", "UFO2", "UFO3", "S4 Sports Model", "UFO5"};
    for (int i = 0; i < 50; ++i) {
        const std::string* chosen = random.randomElement(models);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(*chosen, models[twin.nextUInt32() % models.size()]);
    }
    const std::array<int, 3> small = {1, 2, 3};
    const int* number = random.randomElement(small);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(*number, small[twin.nextUInt32() % 3]);
}

TEST(Random, AnEmptyListGivesNothingAndDrawsNothing) {
    Random random(3), twin(3);
    EXPECT_EQ(random.randomElement(std::vector<int>{}), nullptr);
    EXPECT_EQ(random.nextUInt32(), twin.nextUInt32());
}

}  // namespace
}  // namespace vantiro
