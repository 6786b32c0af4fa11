// The one random generator of the game.
#pragma once

#include <cstdint>

// A uniform random integer 0..n-1; 0 for n <= 0.
int32_t Random(int32_t n);
// A uniform real number in [0, 1).
double randomReal();
// Reseeds at the start of a turn: from the clock, or, with --seed N, from N
// and the number of turns played since the program started.
void reseedRandom();
// Fixes the generator's state directly (tests).
void seedRandom(uint64_t seed);
