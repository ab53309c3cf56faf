#include "platform/random.h"

#include <gtest/gtest.h>

// The first values of the C standard's example generator started from 1: any platform that plays
// the game draws exactly these, so the field is laid out the same everywhere.
TEST(Random, DrawsTheSameSequenceOnEveryPlatform) {
  platform::ResetRand();
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};
  for (int value : expected) EXPECT_EQ(platform::Rand(), value);
}

TEST(Random, ResetStartsTheSequenceAgainAndValuesStayInRange) {
  platform::ResetRand();
  const int first = platform::Rand();
  int lowest = platform::kRandMax, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const int value = platform::Rand();
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, platform::kRandMax);
  platform::ResetRand();
  EXPECT_EQ(platform::Rand(), first);
}
