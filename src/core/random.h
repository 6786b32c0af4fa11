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
// Reseeds at the start of a turn: from the clock, or, with --seed N, from N
// and the number of turns played since the program started.
void reseedRandom();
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
