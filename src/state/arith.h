// Small arithmetic helpers shared by the rules: clamping a wide result into
// a field of the state, adding to a field without wrapping round, and
// rounding to the nearest whole number.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// v clamped into the range of the field type T.
template <typename T>
constexpr T clampTo(int64_t v) {
  return static_cast<T>(
      std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Adds amount to a field of the state at full width: a sum beyond the
// field's range stops at its limit instead of wrapping round.
template <typename T>
constexpr void addClamped(T& field, int64_t amount) {
  field = clampTo<T>(int64_t{field} + amount);
}

// x rounded to the nearest whole number, halves away from zero, clamped to
// the 32-bit range.
inline int32_t nearest(double x) {
  const double r = std::round(x);
  if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}
