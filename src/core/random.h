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

// A uniform random integer 0..n-1; 0 for n <= 0, which draws nothing.
int32_t Random(int32_t n);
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
// The position of a turn: the month index, the player in turn, the number of
// players (lower after a player left, whose successor plays the same month
// in the same slot) and the phase of the turn. Position 0 is the start of the
// program.
enum class TurnPhase : uint64_t { start = 1, end = 2 };
constexpr uint64_t turnPosition(int monthIndex, int player, int playerCount, TurnPhase phase) {
  return ((uint64_t(monthIndex) * 8 + uint64_t(player)) * 8 + uint64_t(playerCount)) * 4 +
         uint64_t(phase);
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
