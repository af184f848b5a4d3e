/*
 * Keeps the dates of a month as bits of one integer, so that set work becomes bit work. KeyOf
 * turns a date into a month key and a bit for Add, Remove and Contains, while Merge, Equals and
 * the two JSON methods handle whole masks. Masks are stored signed and cast to unsigned wherever
 * single bits are tested or changed.
 */
#include "daily/year_month_map.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/log.h"

namespace {

using namespace std::chrono;

struct DayKey {
  VYearMonthMap::YearMonth key;
  uint32_t bit;
};

// floor drops the time of day, so all moments of a date give one key: 5 March 2018 at 23:59 gives
// {2018, 3} and bit value 32. Bit 0 stays unused.
DayKey KeyOf(local_seconds date) {
  const year_month_day ymd{floor<days>(date)};
  return {{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month()))},
          uint32_t{1} << static_cast<unsigned>(ymd.day())};
}

// The whole text must be the number: "7x", "+7" and a value beyond int fail, while "-7" passes.
bool ReadInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string VYearMonthMap::YearMonth::ToString() const { return std::to_string(Year) + "." + std::to_string(Month); }

// Reads into a local first, so "2018.x" leaves key at 0.0 and not half filled; a second dot, as in
// "2018.3.1", fails too.
bool VYearMonthMap::YearMonth::Parse(std::string_view text, YearMonth& key) {
  key = {};
  const size_t dot = text.find('.');
  if (text.empty() || dot == std::string_view::npos || text.find('.', dot + 1) != std::string_view::npos) return false;
  YearMonth read;
  if (!ReadInt(text.substr(0, dot), read.Year) || !ReadInt(text.substr(dot + 1), read.Month)) return false;
  key = read;
  return true;
}

VYearMonthMap VYearMonthMap::Create(const engine::Json& array) {
  VYearMonthMap set;
  set.LoadFromJson(array);
  return set;
}

bool VYearMonthMap::Add(local_seconds date) {
  const DayKey k = KeyOf(date);
  auto it = map.find(k.key);
  const uint32_t mask = it == map.end() ? 0 : static_cast<uint32_t>(it->second);
  if (mask & k.bit) return false;
  map[k.key] = static_cast<int32_t>(mask | k.bit);
  return true;
}

bool VYearMonthMap::Remove(local_seconds date) {
  const DayKey k = KeyOf(date);
  auto it = map.find(k.key);
  if (it == map.end() || !(static_cast<uint32_t>(it->second) & k.bit)) return false;
  it->second = static_cast<int32_t>(static_cast<uint32_t>(it->second) & ~k.bit);  // an empty month stays
  return true;
}

bool VYearMonthMap::Contains(local_seconds date) const {
  const DayKey k = KeyOf(date);
  auto it = map.find(k.key);
  return it != map.end() && (static_cast<uint32_t>(it->second) & k.bit);
}

// A month not yet in the result starts from a zero mask: day 5 (32) and day 6 (64) give 96.
VYearMonthMap VYearMonthMap::Merge(const VYearMonthMap& a, const VYearMonthMap& b) {
  VYearMonthMap merged;
  for (const VYearMonthMap* set : {&a, &b})
    for (const auto& [key, mask] : set->map) merged.map[key] |= mask;
  return merged;
}

// Compares the stored months, so one emptied by Remove still counts as an entry.
bool VYearMonthMap::Equals(const VYearMonthMap& other) const {
  if (this == &other) return true;
  if (map.size() != other.map.size()) return false;
  for (const auto& [key, mask] : map) {
    auto it = other.map.find(key);
    if (it == other.map.end() || it->second != mask) return false;
  }
  return true;
}

// Written by year, then month, as the map sorts its keys; a mask that holds day 31 comes out as a
// negative number.
engine::Json VYearMonthMap::SaveToJson() const {
  engine::Json array = engine::Json::array();
  for (const auto& [key, mask] : map) array.push_back(engine::Json::array({key.Year, key.Month, mask}));
  return array;
}

// Clears before checking, so a value that is no array leaves the set empty. If a month is listed
// twice, the later mask replaces the earlier one.
void VYearMonthMap::LoadFromJson(const engine::Json& array) {
  map.clear();
  if (!array.is_array()) {
    engine::Log::Error("[VYearMonthMap] not a JSON array: nothing loaded");
    return;
  }
  for (const engine::Json& element : array) {
    // The size is tested before begin() + 3 is formed; values after the third are ignored.
    const bool readable = element.is_array() && element.size() >= 3 &&
                          std::all_of(element.begin(), element.begin() + 3, [](const engine::Json& n) {
                            return n.is_number_integer() && n.get<int64_t>() >= INT32_MIN && n.get<int64_t>() <= INT32_MAX;
                          });
    if (!readable) {
      engine::Log::Error("[VYearMonthMap] skipped the element " + element.dump());
      continue;
    }
    map[{element[0].get<int>(), element[1].get<int>()}] = element[2].get<int32_t>();
  }
}

void VYearMonthMap::Log() const {
  std::string text;
  for (const auto& [key, mask] : map) {
    text += key.ToString() + "\n";
    // Writes 31 flags for short months too, seven to a row.
    for (int d = 1; d <= 31; ++d) {
      text += (static_cast<uint32_t>(mask) >> d) & 1 ? "True\t" : "False\t";
      if (d == 7 || d == 14 || d == 21 || d == 28) text += "\n";
    }
    text += "\n";
  }
  engine::Log::Info(text);
}

bool VYearMonthMap::Test() {
  VYearMonthMap set;
  auto at = [](int m, unsigned d) { return local_seconds{local_days{year(2018) / month(m) / day(d)}}; };
  for (int m : {1, 3, 4})
    for (unsigned d = 1; d <= 30; ++d) set.Add(at(m, d));
  for (int m : {7, 8, 12})
    for (unsigned d = 7; d <= 24; ++d) set.Add(at(m, d));
  const bool same = Create(set.SaveToJson()).Equals(set);
  engine::Log::Error(std::string("########:") + (same ? "True" : "False"));
  return same;
}
