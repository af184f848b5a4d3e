// VYearMonthMap: a compact set of calendar dates, one 32-bit day mask per year and month (bit d for
// day d; day 31 sets the sign bit). It saves itself as a JSON array of [year, month, mask]. Nothing in
// the game keeps its days in it; the daily records use day ids.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/json.h"

class VYearMonthMap {
 public:
  struct YearMonth {
    int Year = 0;
    int Month = 0;
    auto operator<=>(const YearMonth&) const = default;
    // "{0}.{1}" of year and month.
    std::string ToString() const;
    // Exactly two parts split at "." that read as ints; false otherwise (the key is then 0.0).
    static bool Parse(std::string_view text, YearMonth& key);
  };

  static VYearMonthMap Create(const engine::Json& array);
  bool Add(std::chrono::local_seconds date);
  bool Remove(std::chrono::local_seconds date);
  bool Contains(std::chrono::local_seconds date) const;
  void Clear() { map.clear(); }
  static VYearMonthMap Merge(const VYearMonthMap& a, const VYearMonthMap& b);
  bool Equals(const VYearMonthMap& other) const;
  bool operator==(const VYearMonthMap& other) const { return Equals(other); }

  engine::Json SaveToJson() const;
  // Replaces the content; an element that cannot be read is logged and skipped.
  void LoadFromJson(const engine::Json& array);
  void Log() const;
  // A self-check: logs whether a set survives saving and loading.
  static bool Test();

  const std::map<YearMonth, int32_t>& Months() const { return map; }

 private:
  std::map<YearMonth, int32_t> map;
};
