// Small arithmetic helpers shared by the rules: clamping a wide result into
// a field of the state, and rounding to the nearest whole number.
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

// x rounded to the nearest whole number, halves away from zero, clamped to
// the 32-bit range.
inline int32_t nearest(double x) {
  const double r = std::round(x);
  if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}
