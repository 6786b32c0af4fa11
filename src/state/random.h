// The one random generator of the game.
//
// The generator (xoshiro256**, seeded through splitmix64) and the mapping of
// its words to 0..n-1 (Lemire's multiply-and-reject, without bias) are
// written out here rather than taken from the standard library, whose
// distributions differ between implementations: a seed gives the same draws
// with any compiler and standard library.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// A uniform random integer 0..n-1; 0 for n <= 0, which draws nothing.
int32_t Random(int32_t n);
// The game's seed (the program hands in --seed N); none draws from the clock.
void setGameSeed(std::optional<long long> seed);
// Reseeds at the start of the program and of every turn: from the clock, or,
// with --seed N, from N and `position`, a number that names the place in the
// game (see turnPosition). A seeded game thus draws by its own course, not by
// how many turns this process has played: a game loaded from a save goes on
// drawing what the same game played through draws.
void reseedRandom(uint64_t position);
// With --seed N only, reseeds from N and `position` (the end of a turn, whose
// draws a game loaded from a save made in that turn makes first); without a
// seed the generator runs on.
void reseedRandomIfSeeded(uint64_t position);
// The position of a turn: its number in the game, counted from the first
// turn of January 1975 as 1 with the players of now ((monthIndex - 1) x
// playerCount + player), the end of a turn 500000 further on. Position 0 is
// the start of the program. An unbroken game of the same players numbers its
// turns as the process counts them. After a player left, the successor who
// plays on in the same slot and month has a turn number of its own (the
// count of players is lower); a later turn may meet a number that an earlier
// month had, which only repeats draws, the same in every run.
enum class TurnPhase { start, end };
constexpr uint64_t turnEndOffset = 500000;
constexpr uint64_t turnPosition(int monthIndex, int player, int playerCount, TurnPhase phase) {
  const uint64_t turn =
      uint64_t(int64_t(monthIndex) - 1) * uint64_t(playerCount) + uint64_t(player);
  return phase == TurnPhase::end ? turn + turnEndOffset : turn;
}
// Fixes the generator's state directly (tests).
void seedRandom(uint64_t seed);

// The generator's next 64-bit word.
uint64_t nextRandomWord();
// An unbiased integer 0..n-1 (n >= 1) from the 32-bit words that next gives;
// a word that would favour some results is rejected and the next one taken.
uint32_t uniformBelow(uint32_t n, const std::function<uint32_t()>& next);

// Tests only: while a source is set, Random(n) with n >= 1 returns source(n)
// instead of a draw; the source must return 0..n-1. An empty source gives
// the generator back.
using RandomSource = std::function<int32_t(int32_t n)>;
void setRandomSource(RandomSource source);
