// Fixes what Random draws for the length of one test: the listed values in
// order, then every further draw as `then` says. Records the n of every draw,
// so a test can also check which ranges were asked for, in which order.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "state/random.h"

class FixedDraws {
 public:
  enum class Then { lowest, highest, fail };

  explicit FixedDraws(std::vector<int32_t> values = {}, Then then = Then::lowest)
      : values_(std::move(values)), then_(then) {
    setRandomSource([this](int32_t n) { return draw(n); });
  }
  ~FixedDraws() { setRandomSource({}); }
  FixedDraws(const FixedDraws&) = delete;
  FixedDraws& operator=(const FixedDraws&) = delete;

  // The n of every draw so far.
  const std::vector<int32_t>& asked() const { return asked_; }

 private:
  int32_t draw(int32_t n) {
    const std::size_t index = asked_.size();
    asked_.push_back(n);
    if (index < values_.size()) {
      const int32_t v = values_[index];
      if (v < 0 || v >= n) {
        ADD_FAILURE() << "fixed draw " << index << " is " << v << ", outside Random(" << n << ")";
        return 0;
      }
      return v;
    }
    if (then_ == Then::fail) {
      ADD_FAILURE() << "draw " << index << " (Random(" << n << ")) beyond the " << values_.size()
                    << " fixed ones";
      return 0;
    }
    return then_ == Then::highest ? n - 1 : 0;
  }

  std::vector<int32_t> values_;
  Then then_;
  std::vector<int32_t> asked_;
};
