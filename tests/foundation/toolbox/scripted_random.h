// A generator that answers with scripted draws and records the ranges it was asked for.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "foundation/toolbox/random_generator.h"

class ScriptedRandom final : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::deque<int32_t> draws) : draws_(std::move(draws)) {}

  double NextDouble() override { return 0.5; }
  // The exclusive upper bounds asked for so far, in order.
  const std::vector<int32_t>& Asked() const { return asked_; }

 private:
  int32_t Draw(int32_t min, int32_t maxExclusive) override {
    asked_.push_back(maxExclusive);
    int32_t draw = draws_.empty() ? min : draws_.front();
    if (!draws_.empty()) draws_.pop_front();
    return draw;
  }

  std::deque<int32_t> draws_;
  std::vector<int32_t> asked_;
};
