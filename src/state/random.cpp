#include "state/random.h"

#include <array>
#include <chrono>
#include <utility>

namespace {

// splitmix64: spreads one seed over the four words of the state, so that
// nearby seeds give unrelated states and the state is never all zero (which
// would give only zero words).
constexpr uint64_t splitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

constexpr std::array<uint64_t, 4> stateFromSeed(uint64_t seed) {
  std::array<uint64_t, 4> words{};
  for (uint64_t& word : words) word = splitMix(seed);
  return words;
}

// Before the first reseed the program draws as if seeded with 1.
std::array<uint64_t, 4> state = stateFromSeed(1);
RandomSource testSource;

constexpr uint64_t rotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The high half of a word: the better bits of xoshiro256**.
uint32_t nextWord32() { return static_cast<uint32_t>(nextRandomWord() >> 32); }

}  // namespace

uint64_t nextRandomWord() {
  const uint64_t result = rotateLeft(state[1] * 5, 7) * 9;
  const uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = rotateLeft(state[3], 45);
  return result;
}

// The high half of word * n is the result; the low half tells whether the
// word lies in the part of the range that would give some results one more
// time than others (fewer than 2^32 mod n low values), which is rejected.
uint32_t uniformBelow(uint32_t n, const std::function<uint32_t()>& next) {
  uint64_t product = uint64_t{next()} * n;
  auto low = static_cast<uint32_t>(product);
  if (low < n) {
    const uint32_t threshold = (0u - n) % n;  // 2^32 mod n
    while (low < threshold) {
      product = uint64_t{next()} * n;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  if (testSource) return testSource(n);
  return static_cast<int32_t>(uniformBelow(static_cast<uint32_t>(n), nextWord32));
}

namespace {

// The seed of a position: N's positions lie 1000003 apart from the next
// seed's, more than any game has turns.
uint64_t positionSeed(long long seed, uint64_t position) {
  return static_cast<uint64_t>(seed) * 1000003u + position;
}

// The seed the program handed in; none draws from the clock.
std::optional<long long> gameSeed;

}  // namespace

void setGameSeed(std::optional<long long> seed) { gameSeed = seed; }

void reseedRandom(uint64_t position) {
  if (gameSeed) {
    seedRandom(positionSeed(*gameSeed, position));
  } else {
    seedRandom(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  }
}

void reseedRandomIfSeeded(uint64_t position) {
  if (gameSeed) seedRandom(positionSeed(*gameSeed, position));
}

void seedRandom(uint64_t seed) { state = stateFromSeed(seed); }

void setRandomSource(RandomSource source) { testSource = std::move(source); }
