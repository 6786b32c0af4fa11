#include "state/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/host.h"
#include "support/fixed_draws.h"

namespace {

// The words and draws below come from a separate model of the published
// splitmix64 and xoshiro256** algorithms, which also reproduces their
// reference outputs; they hold with any compiler and standard library.
TEST(Random, ASeedGivesTheSameWordsAndDrawsEverywhere) {
  seedRandom(0);
  EXPECT_EQ(nextRandomWord(), 0x99ec5f36cb75f2b4u);
  EXPECT_EQ(nextRandomWord(), 0xbf6e1f784956452au);
  EXPECT_EQ(nextRandomWord(), 0x1a5f849d4933e6e0u);

  seedRandom(42);
  std::vector<int32_t> draws;
  for (int i = 0; i < 10; ++i) draws.push_back(Random(100));
  EXPECT_EQ(draws, (std::vector<int32_t>{8, 37, 68, 92, 99, 76, 71, 85, 76, 58}));
}

TEST(Random, NoRangeDrawsNothing) {
  seedRandom(5);
  const uint64_t first = nextRandomWord();
  for (int32_t n : {0, -1, -32768}) {
    seedRandom(5);
    EXPECT_EQ(Random(n), 0) << n;
    EXPECT_EQ(nextRandomWord(), first) << n;
  }
}

// Words are taken from a list; how many were taken shows the rejections.
struct WordCase {
  const char* name;
  uint32_t n;
  std::vector<uint32_t> words;
  uint32_t result;
  size_t wordsTaken;
};
// Named by their case in test listings.
void PrintTo(const WordCase& c, std::ostream* out) { *out << c.name; }

class UniformBelow : public ::testing::TestWithParam<WordCase> {};

TEST_P(UniformBelow, MapsWordsAndRejectsTheSurplus) {
  const WordCase& c = GetParam();
  size_t taken = 0;
  EXPECT_EQ(uniformBelow(c.n, [&] { return c.words.at(taken++); }), c.result);
  EXPECT_EQ(taken, c.wordsTaken);
}

// For n = 6, 2^32 mod 6 = 4: the four words whose product with 6 has a low
// half below 4 (0 and 2^31 among them) are rejected, so that each result
// keeps the same number of words.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniformBelow,
    ::testing::Values(WordCase{"LowestWordIsRejected", 6, {0u, 0xFFFFFFFFu}, 5, 2},
                      WordCase{"FirstKeptWord", 6, {1u}, 0, 1},
                      WordCase{"HighestWord", 6, {0xFFFFFFFFu}, 5, 1},
                      WordCase{"HalfWayWordIsRejected", 6, {0x80000000u, 0x80000001u}, 3, 2},
                      WordCase{"OneValueNeverRejects", 1, {0u}, 0, 1},
                      WordCase{"PowerOfTwoNeverRejects", 0x80000000u, {0u}, 0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// A remainder of the word would favour the low third of this range (0.75
// instead of 2/3 of the draws below 2^30).
TEST(Random, LargeRangesAreNotTiltedTowardsLowValues) {
  seedRandom(11);
  const int32_t n = 3 << 29;
  int below = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) below += Random(n) < (1 << 30) ? 1 : 0;
  EXPECT_NEAR(below / static_cast<double>(draws), 2.0 / 3.0, 0.016);
}

TEST(Random, FixedDrawsReplaceTheGeneratorForOneTest) {
  {
    FixedDraws fixed({3, 1}, FixedDraws::Then::highest);
    EXPECT_EQ(Random(10), 3);
    EXPECT_EQ(Random(2), 1);
    EXPECT_EQ(Random(0), 0);  // draws nothing
    EXPECT_EQ(Random(7), 6);
    EXPECT_EQ(fixed.asked(), (std::vector<int32_t>{10, 2, 7}));
  }
  seedRandom(42);
  EXPECT_EQ(Random(100), 8);  // the generator is back
}

// --seed as the command line gives it, handed to the generator as the
// program hands it.
void parseSeedOption(const char* seed) {
  std::vector<char*> argv{const_cast<char*>("talvek")};
  if (seed != nullptr) {
    argv.push_back(const_cast<char*>("--seed"));
    argv.push_back(const_cast<char*>(seed));
  }
  parseCommandLine(static_cast<int>(argv.size()), argv.data());
  setGameSeed(hostOptions().seed);
}

std::vector<int32_t> draws(int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random(1000));
  return out;
}

// With --seed the draws after a reseed follow from the seed and the place in
// the game alone, whatever was drawn before; without, the end of a turn keeps
// drawing on from the clock's seed of its start.
TEST(Random, SeededReseedsFollowTheSeedAndThePositionAlone) {
  const uint64_t july = turnPosition(151, 2, 3, TurnPhase::start);
  const uint64_t julyEnd = turnPosition(151, 2, 3, TurnPhase::end);
  parseSeedOption("5");
  reseedRandom(july);
  const std::vector<int32_t> first = draws(8);
  draws(100);
  reseedRandomIfSeeded(july);
  EXPECT_EQ(draws(8), first);
  reseedRandom(julyEnd);
  EXPECT_NE(draws(8), first);
  // After a player left, the next one plays the same month in the same slot.
  reseedRandom(turnPosition(151, 2, 2, TurnPhase::start));
  EXPECT_NE(draws(8), first);
  parseSeedOption("6");
  reseedRandom(july);
  EXPECT_NE(draws(8), first);

  parseSeedOption(nullptr);
  seedRandom(3);
  const std::vector<int32_t> running = draws(16);
  seedRandom(3);
  std::vector<int32_t> acrossTheEnd = draws(8);
  reseedRandomIfSeeded(julyEnd);
  const std::vector<int32_t> after = draws(8);
  acrossTheEnd.insert(acrossTheEnd.end(), after.begin(), after.end());
  EXPECT_EQ(acrossTheEnd, running);
}

}  // namespace
