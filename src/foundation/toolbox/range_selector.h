// Maps a value to an attachment through closed ranges [Lower, Upper] sorted by their lower bound and
// searched by binary search. Add every range and Sort once before the first Find.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/toolbox/comparers.h"
#include "foundation/toolbox/format.h"
#include "foundation/toolbox/random_generator.h"
#include "engine/core/log.h"

namespace DevCore {

template <class TRange, class TAttachment>
class RangeSelector {
 public:
  // Places a value against a range: -1 below it, 0 inside, 1 above it, 2 in the range that follows it.
  using LocateFunc = std::function<int32_t(const TRange& lower, const TRange& value, const TRange& upper)>;

  class Range : public DefaultComparer<Range, Range> {
   public:
    using DefaultComparer<Range, Range>::Compare;
    using DefaultComparer<Range, Range>::Equals;
    using DefaultComparer<Range, Range>::GetHashCode;

    // Both bounds inclusive.
    static int32_t DefaultLocator(const TRange& l, const TRange& v, const TRange& u) {
      if (v < l) return -1;
      if (u < v) return 1;
      return 0;
    }

    // The sort order is by Lower alone.
    int Compare(const Range& x, const Range& y) const override {
      return x.Lower < y.Lower ? -1 : (y.Lower < x.Lower ? 1 : 0);
    }
    bool Equals(const Range& x, const Range& y) const override { return x.Upper == y.Upper && x.Lower == y.Lower; }
    int32_t GetHashCode(const Range& r) const override {
      return static_cast<int32_t>(static_cast<uint32_t>(HashThrough<TRange>{}(r.Lower)));
    }
    std::string ToString() const { return Format("[{0}, {1}]", Lower, Upper); }

    TRange Upper{};
    TRange Lower{};
    TAttachment Attachment{};
    LocateFunc Locator;
  };

  // Building
  RangeSelector() = default;
  explicit RangeSelector(int32_t capacity) { container_.reserve(static_cast<size_t>(std::max(capacity, 0))); }
  // No sorting and no check of the bounds; no locator means both bounds inclusive.
  RangeSelector& Add(const TRange& lower, const TRange& upper, const TAttachment& attachment, LocateFunc locator = {}) {
    Range range;
    range.Upper = upper;
    range.Lower = lower;
    range.Attachment = attachment;
    range.Locator = locator ? std::move(locator) : LocateFunc(&Range::DefaultLocator);
    container_.push_back(std::move(range));
    return *this;
  }
  RangeSelector& AddAndSort(const TRange& lower, const TRange& upper, const TAttachment& attachment,
                            LocateFunc locator = {}) {
    Add(lower, upper, attachment, std::move(locator));
    return Sort();
  }
  RangeSelector& Sort() {
    std::sort(container_.begin(), container_.end(),
              [](const Range& a, const Range& b) { return Range::Instance.Compare(a, b) < 0; });
    return *this;
  }
  // Empties the list; DefaultReturn stays.
  void Clear() { container_.clear(); }

  // Lookup: DefaultReturn when no range holds the value.
  TAttachment Find(const TRange& index) const {
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(container_.size()) - 1;
    while (lo <= hi) {
      int32_t mid = lo + ((hi - lo) >> 1);
      const Range& range = container_[mid];
      int32_t r = range.Locator(range.Lower, index, range.Upper);
      if (r == 0) return range.Attachment;
      if (r == 2) {
        // A locator that claims a successor for the last range finds nothing.
        return mid + 1 < static_cast<int32_t>(container_.size()) ? container_[mid + 1].Attachment : DefaultReturn;
      }
      if (r < 0) {
        hi = mid - 1;
      } else {
        lo = mid + 1;
      }
    }
    return DefaultReturn;
  }

  // Debugging: the number of ranges, then each range followed by ";".
  std::string Log() const {
    std::string text = std::to_string(container_.size()) + "\n";
    for (const Range& range : container_) text += range.ToString() + ";";
    return text;
  }
  // Self-check over random integer ranges; logs what it finds as one error line.
  static void Test() {
    RangeSelector<int32_t, int32_t> selector(100);
    SeededRandom random(ClockSeed());
    for (int32_t n = 1000; n < 3000;) {
      int32_t upper = n + random.Next(0, 100);
      selector.Add(n, upper, n);
      n = upper + 1;
    }
    for (int32_t n = 300; n >= 0;) {
      int32_t lower = n - random.Next(0, 5);
      selector.Add(lower, n, lower);
      n = lower - 1;
    }
    selector.Sort();
    selector.DefaultReturn = -100;
    std::string text;
    int notFound = 0;
    for (int32_t i = 0; i < 1000; ++i) {
      int32_t value = 1 + i * 10;
      int32_t found = selector.Find(value);
      if (found == selector.DefaultReturn) {
        ++notFound;
      } else {
        text += Format("t:{0} find:{1}", value, found) + "\n";
      }
    }
    engine::Log::Error(text + "nofound:" + std::to_string(notFound));
  }

  TAttachment DefaultReturn{};

 private:
  std::vector<Range> container_;
};

}  // namespace DevCore
