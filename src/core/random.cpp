/*
 * Draws integers and reals from one Mersenne Twister that the whole program shares; each reseed
 * restarts its sequence from the seed option or from the clock.
 */
#include "core/random.h"

#include <chrono>
#include <random>

#include "platform/host.h"

namespace {
std::mt19937_64 generator{1};
uint64_t turnsSeeded = 0;
}  // namespace

int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<int32_t> pick(0, n - 1);
  return pick(generator);
}

double randomReal() {
  std::uniform_real_distribution<double> pick(0.0, 1.0);
  return pick(generator);
}

void reseedRandom() {
  const auto& options = hostOptions();
  if (options.seed) {
    // With seed 2 and turnsSeeded 3 this gives 2000009; the counter keeps successive turns from
    // repeating the same draws.
    seedRandom(static_cast<uint64_t>(*options.seed) * 1000003u + turnsSeeded);
  } else {
    seedRandom(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  }
  ++turnsSeeded;
}

void seedRandom(uint64_t seed) { generator.seed(seed); }
