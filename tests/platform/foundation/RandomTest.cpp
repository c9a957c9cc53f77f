/*
 * Checks that Random gives a fixed, repeatable sequence and that its helpers use a known number of
 * draws. Several tests run a twin with the same seed: the next raw numbers agree only if both
 * generators have advanced equally far.
 */
#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vantiro {
namespace {

TEST(Random, IsThePublishedPcg32OnStream54) {
    // The first outputs of the reference PCG32 demo (seed 42, stream 54).
    Random random(42);
    const std::array<std::uint32_t, 6> reference = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                     0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (const std::uint32_t expected : reference) EXPECT_EQ(random.nextUInt32(), expected);
}

TEST(Random, ASeedReproducesItsWholeSequenceAndOtherSeedsDiffer) {
    // Taken by reference, so the caller's generator really moves on 1000 draws and reseeding it
    // has something to undo.
    const auto sequence = [](Random& random) {
        std::vector<std::uint32_t> values(1000);
        for (auto& value : values) value = random.nextUInt32();
        return values;
    };
    Random a(42), b(42);
    const std::vector<std::uint32_t> first = sequence(a);
    EXPECT_EQ(sequence(b), first);
    a.seed(42);
    EXPECT_EQ(sequence(a), first) << "reseeding restarts the sequence";

    // Neighbouring seeds, zero and the default are where a weak seeding
    // would collide or start out correlated.
    for (const std::uint32_t seed : {0u, 1u, 41u, 43u, Random::defaultSeed, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        Random other(seed);
        const std::vector<std::uint32_t> values = sequence(other);
        int equalAtSamePlace = 0;
        for (std::size_t i = 0; i < values.size(); ++i) equalAtSamePlace += values[i] == first[i];
        // Unrelated sequences match at a given place once in 2^32 on average, so even one match in
        // 1000 is unlikely.
        EXPECT_LT(equalAtSamePlace, 3);
    }
    Random defaulted, seeded(Random::defaultSeed);
    EXPECT_EQ(sequence(defaulted), sequence(seeded));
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
    // The middle of the range is 0.5. The mean of 10000 even draws strays by about 0.006, well
    // inside 0.05.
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
        // A draw of 13 with five models gives 13 % 5 = 3, the fourth entry.
        EXPECT_EQ(*chosen, models[twin.nextUInt32() % models.size()]);
    }
    const std::array<int, 3> small = {1, 2, 3};
    const int* number = random.randomElement(small);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(*number, small[twin.nextUInt32() % 3]);
}

TEST(Random, AnEmptyListGivesNothingAndDrawsNothing) {
    Random random(3), twin(3);
    // A length of 0 cannot serve as a modulus, so the result is null and the sequence stays where
    // it was.
    EXPECT_EQ(random.randomElement(std::vector<int>{}), nullptr);
    EXPECT_EQ(random.nextUInt32(), twin.nextUInt32());
}

}  // namespace
}  // namespace vantiro
