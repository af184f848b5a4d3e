// Typed comparers with one shared, stateless Instance each, for ordered sorts and as the key equality
// of hashed containers. The untyped forms take std::any (empty for none) for callers that hold values
// of unknown type; they fail with std::invalid_argument("InvalidArgumentForComparison") on a value of
// another type.
#pragma once

#include <any>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "foundation/toolbox/date_time.h"
#include "foundation/toolbox/vector2_int.h"

// Interfaces
template <class T>
class IComparer {
 public:
  virtual ~IComparer() = default;
  // Negative, zero or positive; only the sign carries meaning.
  virtual int Compare(const T& x, const T& y) const = 0;
};

template <class T>
class IEqualityComparer {
 public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const T& x, const T& y) const = 0;
  virtual int32_t GetHashCode(const T& x) const = 0;
};

class IComparerCommon {};

// Base of the family: TComparer is the member class itself.
template <class T, class TComparer>
class DefaultComparer : public IComparerCommon, public IComparer<T>, public IEqualityComparer<T> {
 public:
  static const TComparer Instance;

  using IComparer<T>::Compare;
  using IEqualityComparer<T>::Equals;
  using IEqualityComparer<T>::GetHashCode;

  int Compare(const std::any& x, const std::any& y) const {
    if (!x.has_value()) return y.has_value() ? -1 : 0;
    if (!y.has_value()) return 1;
    return Compare(Typed(x), Typed(y));
  }
  bool Equals(const std::any& x, const std::any& y) const {
    if (!x.has_value() || !y.has_value()) return x.has_value() == y.has_value();
    return Equals(Typed(x), Typed(y));
  }
  int32_t GetHashCode(const std::any& x) const { return x.has_value() ? GetHashCode(Typed(x)) : 0; }

 private:
  static const T& Typed(const std::any& value) {
    const T* typed = std::any_cast<T>(&value);
    if (!typed) throw std::invalid_argument("InvalidArgumentForComparison");
    return *typed;
  }
};

template <class T, class TComparer>
const TComparer DefaultComparer<T, TComparer>::Instance{};

// Adapters that let a comparer key a standard hashed container:
// std::unordered_map<int32_t, V, HashBy<IntComparer>, EqualBy<IntComparer>>.
template <class TComparer>
struct HashBy {
  template <class T>
  size_t operator()(const T& value) const {
    return static_cast<uint32_t>(TComparer::Instance.GetHashCode(value));
  }
};
template <class TComparer>
struct EqualBy {
  template <class T>
  bool operator()(const T& x, const T& y) const {
    return TComparer::Instance.Equals(x, y);
  }
};

// Hash and equality for a hashed container keyed through an optional comparer; none means T's own
// equality and std::hash (a type without std::hash then shares one bucket, which stays correct).
template <class T>
struct HashThrough {
  const IEqualityComparer<T>* comparer = nullptr;
  size_t operator()(const T& value) const {
    if (comparer) return static_cast<uint32_t>(comparer->GetHashCode(value));
    if constexpr (requires { std::hash<T>{}(value); }) {
      return std::hash<T>{}(value);
    } else {
      return 0;
    }
  }
};
template <class T>
struct EqualThrough {
  const IEqualityComparer<T>* comparer = nullptr;
  bool operator()(const T& a, const T& b) const { return comparer ? comparer->Equals(a, b) : a == b; }
};

// Members that compare by the type's natural order and equality, differing only in their hash.
template <class T, class TComparer, int32_t (*Hash)(const T&)>
class NaturalComparer : public DefaultComparer<T, TComparer> {
 public:
  using DefaultComparer<T, TComparer>::Compare;
  using DefaultComparer<T, TComparer>::Equals;
  using DefaultComparer<T, TComparer>::GetHashCode;
  int Compare(const T& x, const T& y) const override { return x < y ? -1 : (y < x ? 1 : 0); }
  bool Equals(const T& x, const T& y) const override { return x == y; }
  int32_t GetHashCode(const T& x) const override { return Hash(x); }
};

namespace comparer_hash {
template <class T>
int32_t Value(const T& x) {
  return static_cast<int32_t>(x);
}
template <class T>
int32_t FoldedHalves(const T& x) {
  uint64_t bits = static_cast<uint64_t>(x);
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}
inline int32_t Ticks(const DateTime& x) { return FoldedHalves(x.Ticks()); }
inline int32_t Span(const TimeSpan& x) { return FoldedHalves(x.count()); }
}  // namespace comparer_hash

class ByteComparer final : public NaturalComparer<uint8_t, ByteComparer, &comparer_hash::Value<uint8_t>> {};
class SbyteComparer final : public NaturalComparer<int8_t, SbyteComparer, &comparer_hash::Value<int8_t>> {};
class ShortComparer final : public NaturalComparer<int16_t, ShortComparer, &comparer_hash::Value<int16_t>> {};
class UshortComparer final : public NaturalComparer<uint16_t, UshortComparer, &comparer_hash::Value<uint16_t>> {};
class IntComparer final : public NaturalComparer<int32_t, IntComparer, &comparer_hash::Value<int32_t>> {};
// The same bits read as signed.
class UintComparer final : public NaturalComparer<uint32_t, UintComparer, &comparer_hash::Value<uint32_t>> {};
class LongComparer final : public NaturalComparer<int64_t, LongComparer, &comparer_hash::FoldedHalves<int64_t>> {};
class UlongComparer final : public NaturalComparer<uint64_t, UlongComparer, &comparer_hash::FoldedHalves<uint64_t>> {
};
class DateTimeComparer final : public NaturalComparer<DateTime, DateTimeComparer, &comparer_hash::Ticks> {};
class TimeSpanComparer final : public NaturalComparer<TimeSpan, TimeSpanComparer, &comparer_hash::Span> {};

// Floats order NaN before every number and equal to NaN, while Equals keeps x == y (NaN unequal to itself).
template <class F, class TComparer>
class FloatComparer : public DefaultComparer<F, TComparer> {
 public:
  using DefaultComparer<F, TComparer>::Compare;
  using DefaultComparer<F, TComparer>::Equals;
  using DefaultComparer<F, TComparer>::GetHashCode;
  int Compare(const F& x, const F& y) const override {
    if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
    if (std::isnan(y)) return 1;
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  bool Equals(const F& x, const F& y) const override { return x == y; }
  // Both zeros hash alike, as do all NaNs, so that equal keys share a bucket.
  int32_t GetHashCode(const F& x) const override {
    if (x == 0) return 0;
    F value = std::isnan(x) ? std::numeric_limits<F>::quiet_NaN() : x;
    if constexpr (sizeof(F) == 4) {
      return std::bit_cast<int32_t>(value);
    } else {
      return comparer_hash::FoldedHalves(std::bit_cast<uint64_t>(value));
    }
  }
};
class SingleComparer final : public FloatComparer<float, SingleComparer> {};
class DoubleComparer final : public FloatComparer<double, DoubleComparer> {};

// Texts order and compare by their UTF-8 bytes, which is code point order.
class StringComparer final : public DefaultComparer<std::string, StringComparer> {
 public:
  using DefaultComparer::Compare;
  using DefaultComparer::Equals;
  using DefaultComparer::GetHashCode;
  int Compare(const std::string& x, const std::string& y) const override { return x.compare(y); }
  bool Equals(const std::string& x, const std::string& y) const override { return x == y; }
  int32_t GetHashCode(const std::string& x) const override {
    return comparer_hash::FoldedHalves(std::hash<std::string>{}(x));
  }
};

// Cells order by x, then by y.
class Vector2IntComparer final : public DefaultComparer<Vector2Int, Vector2IntComparer> {
 public:
  using DefaultComparer::Compare;
  using DefaultComparer::Equals;
  using DefaultComparer::GetHashCode;
  int Compare(const Vector2Int& a, const Vector2Int& b) const override {
    if (a.x != b.x) return a.x < b.x ? -1 : 1;
    return a.y < b.y ? -1 : (a.y > b.y ? 1 : 0);
  }
  bool Equals(const Vector2Int& a, const Vector2Int& b) const override { return a.x == b.x && a.y == b.y; }
  int32_t GetHashCode(const Vector2Int& a) const override { return a.x ^ a.y; }
};
