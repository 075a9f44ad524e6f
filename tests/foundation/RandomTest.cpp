/*
 * Checks three sources of random numbers: a 15-bit generator with a state for each thread, a
 * twister object, and a shared twister behind free functions. Results are exact wherever the seed
 * is known, and are judged by their spread where it is not.
 */
#include "foundation/Random.h"
#include "foundation/RandomSources.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <thread>

namespace {

namespace Random = Kv::Random;

/// Makes `value` the next result of the 15-bit generator.
void Arrange(int value) {
    // Seeds are tried upwards from 1. The match uses up the wanted draw, so the seed is set again
    // to bring it back.
    uint32_t seed = 0;
    do {
        Random::SetSeed(++seed);
    } while (Random::Next() != value);
    Random::SetSeed(seed);
}

TEST(RandomTest, ScalesOneFifteenBitValueToTheBounds) {
    const struct {
        int next, lo, hi, result;
    } cases[] = {
        {0, 5, 1, 1},      {32767, 5, 1, 5}, {32767, 0, 99, 99},           {16383, -2, 1, -1},
        {16384, -2, 1, 0}, {32767, 3, 3, 3}, {16384, INT_MIN, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        Arrange(c.next);
        EXPECT_EQ(Random::RandInt(c.lo, c.hi), c.result) << c.next << " in " << c.lo << ".." << c.hi;
    }

    Arrange(0);
    EXPECT_EQ(Random::RandFloat(2, 1), 1.0f);
    Arrange(Random::kMax);
    EXPECT_EQ(Random::RandFloat(1, 2), 2.000001f);
}

TEST(RandomTest, EveryThreadStartsTheSameSequenceAndKeepsItsOwn) {
    int first[2];
    Random::SetSeed(7);
    for (int& value : first) std::thread([&] { value = Random::Next(); }).join();
    EXPECT_EQ(first[0], first[1]);

    // Still the first draw after seed 7, because the other threads advanced their own states.
    const int afterOthersDrew = Random::Next();
    Random::SetSeed(7);
    EXPECT_EQ(Random::Next(), afterOthersDrew);
}

TEST(RandomTest, TwisterIsMt19937AndScalesOneOutputPerDraw) {
    MersenneTwister twister(5489);
    std::mt19937 reference(5489);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(twister.NextUInt32(), reference());
        ASSERT_EQ(twister.NextDouble(), reference() / 4294967296.0);
        ASSERT_EQ(twister.NextInRange(0, UINT32_MAX), reference());
        // Six values lie in 10..15; an output of 2^31 gives 10 + 3 = 13.
        ASSERT_EQ(twister.NextInRange(10, 15), 10 + (uint64_t{reference()} * 6 >> 32));
    }
}

TEST(RandomTest, SharedTwisterNeedsNoSetUpAndDoesNotRepeatAfterReseeding) {
    std::set<uint32_t> seen;
    for (int i = 0; i < 500; ++i) seen.insert(Random::RandInt32(10, 8));
    EXPECT_EQ(seen, (std::set<uint32_t>{8, 9, 10}));

    const auto reseedAndDraw = [] {
        Random::ReseedTwister();
        return Random::RandInt32(0, UINT32_MAX);
    };
    EXPECT_NE(reseedAndDraw(), reseedAndDraw());
}

}  // namespace
