// What the shipped level files are generated from. Changing a value here changes the shipped
// levels, their hashes and therefore every saved level snapshot: bump it only with a new level file.
#pragma once

#include <cstdint>

namespace levelgen {

inline constexpr uint64_t kNormalSeed = 0x51ED'2026'0001ull;
inline constexpr uint64_t kDailySeed = 0x51ED'2026'0002ull;
inline constexpr const char* kLanguage = "en";
// No answer comes back within this many levels (relaxed only where too few words are left).
inline constexpr int kRecentWindow = 40;
inline constexpr int kBonusFromLevel = 5;
inline constexpr int kDailyLastYear = 2028;  // daily levels run through the end of this year

}  // namespace levelgen
