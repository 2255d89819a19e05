#include "runtime/program/Rnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double stateCount = 16777216.0;

// Every start of the program replays the same sequence.
TEST(Rnd, StartsTheSameSequenceEveryTime)
{
    Rnd first;
    Rnd second;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(first.next(), second.next()) << i;
}

// The first states worked out by hand from the initial state 0x50000.
TEST(Rnd, FollowsTheTwentyFourBitRecurrence)
{
    Rnd rnd;
    EXPECT_EQ(rnd.next(), 0xB49EC3 / stateCount);
    EXPECT_EQ(rnd.next(), 0x888E7A / stateCount);
    EXPECT_EQ(rnd.next(), 0x945B55 / stateCount);
}

// Each of the 2^24 states comes once before the sequence repeats, and every value is a
// whole number of 2^-24 steps in [0, 1).
TEST(Rnd, VisitsEveryStateOncePerPeriod)
{
    Rnd rnd;
    std::vector<bool> seen(1 << 24);
    for (int i = 0; i < (1 << 24); ++i) {
        const float value = rnd.next();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        const double state = value * stateCount;
        ASSERT_EQ(state, std::floor(state));
        ASSERT_FALSE(seen[static_cast<size_t>(state)]) << "state repeats after " << i << " draws";
        seen[static_cast<size_t>(state)] = true;
    }
    Rnd fresh;
    EXPECT_EQ(rnd.next(), fresh.next());
}

TEST(Rnd, IsUniformOverTenThousandDraws)
{
    Rnd rnd;
    constexpr int draws = 10'000;
    double sum = 0;
    int roundedUp = 0;
    for (int i = 0; i < draws; ++i) {
        const float value = rnd.next();
        sum += value;
        roundedUp += std::floor(value + 0.5f) == 1.0f;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(roundedUp) / draws, 0.5, 0.02);
}

} // namespace
