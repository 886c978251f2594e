/*
 * Checks the random generator's shared seed: SetRandomSeed or SeedRandomFromClock sets it, each
 * NextRandom(n) advances it and answers a value from 1 to n. Because the seed is global, each test
 * sets it before drawing.
 */
#include "foundation/VZCRandom.h"

#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(VZCRandomTest, DrawsFromTheSeed) {
    SetRandomSeed(1);
    EXPECT_EQ(NextRandom(100), 1u);
    // One draw from seed 1 leaves the seed at 1 × 16807.
    EXPECT_EQ(GetRandomSeed(), 16807u);
    EXPECT_EQ(NextRandom(100), 84u);
}

TEST(VZCRandomTest, SmallRangesStillStep) {
    SetRandomSeed(1);
    EXPECT_EQ(NextRandom(0), 1u);
    EXPECT_EQ(GetRandomSeed(), 16807u);
    // Ranges of 0 and 1 both answer 1, yet each draw still multiplies the seed by 16807, giving
    // 16807 × 16807 after two draws.
    EXPECT_EQ(NextRandom(1), 1u);
    EXPECT_EQ(GetRandomSeed(), 16807u * 16807u);
}

TEST(VZCRandomTest, NoSeedLeavesTheGeneratorStuck) {
    // A seed that is a multiple of 2^24 would make every draw 1.
    for (uint32_t seed : {0u, 1u << 24, 3u << 24, 0xFF000000u}) {
        SetRandomSeed(seed);
        std::set<uint32_t> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(NextRandom(10));
        // 200 draws over ten values must reach all ten for every listed seed.
        EXPECT_EQ(seen.size(), 10u) << seed;
    }
}

TEST(VZCRandomTest, StaysWithinTheRange) {
    SetRandomSeed(12345);
    // n = 0xFFFFFFFF checks that the top of the range does not wrap, so each draw stays in 1..n.
    for (uint32_t n : {2u, 3u, 100u, 65536u, 100000u, 0xFFFFFFFFu}) {
        for (int i = 0; i < 1000; ++i) {
            const uint32_t r = NextRandom(n);
            ASSERT_GE(r, 1u);
            ASSERT_LE(r, n);
        }
    }
}

TEST(VZCRandomTest, SeededFromTheClock) {
    // The headless clock starts at the same tick every run: the same draws.
    std::vector<uint32_t> runs[2];
    for (auto& run : runs) {
        platform::ResetForTesting();
        SeedRandomFromClock();
        // The reset restarts the headless tick count, so both runs seed alike; the | 1 makes the
        // seed odd.
        EXPECT_EQ(GetRandomSeed(), (GetTickCount() * 16807u) | 1u);
        for (int i = 0; i < 5; ++i)
            run.push_back(NextRandom(1000));
    }
    EXPECT_EQ(runs[0], runs[1]);
    std::set<uint32_t> distinct(runs[0].begin(), runs[0].end());
    EXPECT_GT(distinct.size(), 1u);
}

} // namespace
