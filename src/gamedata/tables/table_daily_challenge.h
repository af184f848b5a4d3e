// "daily_challenge": one row per month (key 1..12): the passed-day thresholds of the four month
// rewards, the coins of the first three, and the month badge.
#pragma once

#include <array>
#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableDailyChallengeEntry : TableEntry {
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_MONTH, ID_MONTH_EN, ID_MONTH_EN_ABB, ID_COIN_STAR1, ID_REWARD1, ID_COIN_STAR2, ID_REWARD2,
    ID_COIN_STAR3, ID_REWARD3, ID_COIN_STAR4, ID_REWARD4, ID_LAST_REWARD_OPEN_ICON, ID_LASTREWARD_LOCK_ICON,
    ID_LASTREWARD_NAME,
    MAX_RECORD
  };
  static constexpr int CoinStarCount = 4;
  static constexpr int RewardCount = 4;
  void Load(const TableCells& cells);

  int GetCoinStarByIndex(int i) const { return ValueAtOr(CoinStar, i, -1); }
  int GetRewardByIndex(int i) const { return ValueAtOr(Reward, i, -1); }

  int Id = 0;
  std::string Name;
  std::string Month;
  std::string MonthEn;
  std::string MonthEnAbb;
  std::array<int, CoinStarCount> CoinStar{};
  std::array<int, RewardCount> Reward{};  // the fourth only switches the badge on (positive)
  std::string LastRewardOpenIcon;
  std::string LastrewardLockIcon;
  std::string LastrewardName;
};

class VTableDailyChallenge final : public KeyedTable<VTableDailyChallengeEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "daily_challenge";
  using enum VTableDailyChallengeEntry::ID;
  VTableDailyChallenge() : KeyedTable(TAB_FILE_DATA) {}
};
