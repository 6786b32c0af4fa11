// Fixed arrays indexed from 1, as every table of the game state is.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

template <typename T, int N>
struct OneBased {
  std::array<T, N> items{};

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  static constexpr int size() { return N; }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  bool operator==(const OneBased&) const = default;
};

// The two-index tables of the state: outer index first, as written t[a][b].
template <typename T, int A, int B>
using OneBased2 = OneBased<OneBased<T, B>, A>;
