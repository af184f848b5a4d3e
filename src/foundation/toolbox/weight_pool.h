// A pool of items with positive integer weights, drawn at random in proportion to their weight.
// A draw may discard its item, so that repeated draws run through every item once before the pool is
// prepared again. Pushes count only from the next Prepare. Main thread only; no locks.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/toolbox/comparers.h"
#include "foundation/toolbox/format.h"
#include "foundation/toolbox/random_generator.h"

namespace DevCore {

template <class T>
class WeightPool {
 public:
  // One item with its slice [Low, High) of the line from 0 to the total weight.
  struct Package {
    T OriginItem{};
    int32_t Weight = 0;
    int32_t Low = 0;
    int32_t High = 0;

    // -1 below the slice, 0 inside, 2 exactly at High (the next slice's Low), 1 above it. Compared as
    // floats, which is exact while the total weight stays below 2^24.
    int IsHit(float hit) const {
      auto low = static_cast<float>(Low);
      auto high = static_cast<float>(High);
      if (hit < low) return -1;
      if (hit == high) return 2;
      if (hit > high) return 1;
      return 0;
    }
    std::string ToString() const { return Format("{0} {1} [{2}, {3})", OriginItem, Weight, Low, High); }
  };

  // Creation
  static WeightPool Gen(int32_t capacity = 16) { return WeightPool(capacity); }
  // A pool whose index merges pushes of equal items into one package; no comparer means T's own
  // equality and hash.
  static WeightPool GenUnique(const IEqualityComparer<T>* comparer = nullptr, int32_t capacity = 16) {
    WeightPool pool(capacity);
    pool.unique_.emplace(static_cast<size_t>(std::max(capacity, 0)), HashThrough<T>{comparer}, EqualThrough<T>{comparer});
    return pool;
  }

  // State
  bool IsUnique() const { return unique_.has_value(); }
  int32_t Capacity() const { return static_cast<int32_t>(originPool_.capacity()); }
  int32_t OriginPoolCount() const { return static_cast<int32_t>(originPool_.size()); }
  int32_t PoolCount() const { return static_cast<int32_t>(runtimePool_.size()); }
  bool IsDiscarded() const { return OriginPoolCount() != PoolCount(); }

  // Filling
  void Clear() {
    if (unique_) unique_->clear();
    originPool_.clear();
    runtimePool_.clear();
    sorted_ = false;
    originTotalWeight_ = 0;
    runtimeTotalWeight_ = 0;
  }
  WeightPool& PushItem(const T& item, int32_t weight) {
    sorted_ = false;
    if (weight <= 0) return *this;
    if (unique_) {
      auto found = unique_->find(item);
      if (found != unique_->end()) {
        found->second.Weight += weight;
        const EqualThrough<T>& equal = unique_->key_eq();
        for (Package& package : originPool_) {
          if (equal(package.OriginItem, item)) {
            package.Weight += weight;
            break;
          }
        }
        return *this;
      }
    }
    Package package{item, weight, 0, 0};
    originPool_.push_back(package);
    if (unique_) unique_->emplace(item, package);
    return *this;
  }
  template <class Items, std::invocable<const T&> GetWeight>
  WeightPool& PushItem(const Items& items, GetWeight getWeight) {
    for (const T& item : items) PushItem(item, getWeight(item));
    return *this;
  }
  // Makes every pushed item drawable again; sorts only after a push.
  WeightPool& Prepare() {
    if (originPool_.empty()) {
      Clear();
      return *this;
    }
    runtimePool_.clear();
    if (!sorted_) {
      Sort(originPool_, originTotalWeight_);
      sorted_ = true;
    }
    runtimePool_ = originPool_;
    runtimeTotalWeight_ = originTotalWeight_;
    return *this;
  }

  // Drawing: false, with find set to T's default, when nothing is drawable.
  bool Random(bool discard, T& find) {
    if (PoolCount() < 1 || runtimeTotalWeight_ <= 0) {
      find = T{};
      return false;
    }
    int32_t hit = RandomGen->Next(0, runtimeTotalWeight_);
    int32_t index = BinarySearch(hit);
    if (index < 0) {
      find = T{};
      return false;
    }
    if (!discard) {
      find = runtimePool_[index].OriginItem;
      return true;
    }
    Package drawn = runtimePool_[index];
    runtimePool_.erase(runtimePool_.begin() + index);
    runtimeTotalWeight_ -= drawn.Weight;
    for (size_t i = static_cast<size_t>(index); i < runtimePool_.size(); ++i) {
      runtimePool_[i].Low -= drawn.Weight;
      runtimePool_[i].High -= drawn.Weight;
    }
    find = drawn.OriginItem;
    return true;
  }

  // Weights: -1 for an item that is not there. A scan without a comparer finds nothing.
  int32_t GetWeight(const T& target, bool onlyCheckRuntime,
                    const std::function<bool(const T&, const T&)>& comparer = {}) const {
    if (onlyCheckRuntime) {
      if (unique_ && unique_->size() == runtimePool_.size()) {
        auto found = unique_->find(target);
        return found != unique_->end() ? found->second.Weight : -1;
      }
      return Scan(runtimePool_, [&](const T& item) { return comparer && comparer(item, target); });
    }
    if (unique_) {
      auto found = unique_->find(target);
      if (found != unique_->end()) return found->second.Weight;
    }
    return Scan(originPool_, [&](const T& item) { return comparer && comparer(item, target); });
  }
  int32_t GetWeight(const std::function<bool(const T&)>& finder, bool onlyCheckRuntime) const {
    return Scan(onlyCheckRuntime ? runtimePool_ : originPool_, [&](const T& item) { return finder && finder(item); });
  }

  // Self-check over three integers; reports nothing.
  static void Test() {
    auto pool = WeightPool<int32_t>::Gen(16);
    pool.PushItem(0, 1).PushItem(1, 1).PushItem(2, 1);
    for (int i = 0; i < 10; ++i) {
      if (pool.PoolCount() == 0) pool.Prepare();
      int32_t item = 0;
      pool.Random(true, item);
    }
  }

  // Each pool owns its generator; tests replace it to fix the draws.
  std::unique_ptr<RandomGenerator> RandomGen;

 private:
  explicit WeightPool(int32_t capacity) : RandomGen(std::make_unique<SeededRandom>(ClockSeed())) {
    originPool_.reserve(static_cast<size_t>(std::max(capacity, 0)));
    runtimePool_.reserve(static_cast<size_t>(std::max(capacity, 0)));
  }

  static void Sort(std::vector<Package>& list, int32_t& total) {
    total = 0;
    std::sort(list.begin(), list.end(), [](const Package& a, const Package& b) { return a.Weight < b.Weight; });
    for (size_t i = 0; i < list.size(); ++i) {
      total += list[i].Weight;
      list[i].Low = i == 0 ? 0 : list[i - 1].High;
      list[i].High = list[i].Low + list[i].Weight;
    }
  }
  int32_t BinarySearch(int32_t hit) const {
    auto point = static_cast<float>(hit);
    int32_t lo = 0;
    int32_t hi = PoolCount() - 1;
    while (lo <= hi) {
      int32_t mid = lo + ((hi - lo) >> 1);
      switch (runtimePool_[mid].IsHit(point)) {
        case 0:
          return mid;
        case 2:
          return mid + 1 < PoolCount() ? mid + 1 : -1;
        case 1:
          lo = mid + 1;
          break;
        default:
          hi = mid - 1;
          break;
      }
    }
    return -1;
  }
  template <class Match>
  static int32_t Scan(const std::vector<Package>& list, Match match) {
    for (const Package& package : list) {
      if (match(package.OriginItem)) return package.Weight;
    }
    return -1;
  }

  std::optional<std::unordered_map<T, Package, HashThrough<T>, EqualThrough<T>>> unique_;
  std::vector<Package> originPool_;
  std::vector<Package> runtimePool_;
  int32_t originTotalWeight_ = 0;
  int32_t runtimeTotalWeight_ = 0;
  bool sorted_ = false;
};

}  // namespace DevCore
