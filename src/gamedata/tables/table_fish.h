// "fish": the fish of the aquariums, their unlock level, sizes, unlock rewards and feeding drop.
#pragma once

#include <array>
#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableFishEntry : TableEntry {
  // Cell positions in sheet order: ID_ID is 0, ID_FEED_ITEM_NUM_MAX is 18, and MAX_RECORD
  // therefore 19. Inserting a name in the middle shifts every later position.
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_FISH_RESOURCE, ID_ICON, ID_UNLOCK_LEVEL, ID_FLIP_SCALE, ID_FLEE_SCALE, ID_FISH_SIZE,
    ID_TITLE, ID_DESCRIPTION, ID_FISH_UNLOCK_REWARD_1, ID_FISH_UNLOCK_NUM_1, ID_FISH_UNLOCK_REWARD_2,
    ID_FISH_UNLOCK_NUM_2, ID_FISH_UNLOCK_REWARD_3, ID_FISH_UNLOCK_NUM_3, ID_FEED_ITEM_ID, ID_FEED_ITEM_NUM_MIN,
    ID_FEED_ITEM_NUM_MAX,
    MAX_RECORD
  };
  static constexpr int FishUnlockRewardCount = 3;
  static constexpr int FishUnlockNumCount = 3;
  void Load(const TableCells& cells);

  // Valid indexes are 0 to 2, although the column names count from 1; any other index gives an
  // empty string.
  std::string GetFishUnlockRewardByIndex(int i) const { return ValueAtOr(FishUnlockReward, i, std::string()); }
  // The fallback of -1 differs from 0, which is what an element holds before Load.
  int GetFishUnlockNumByIndex(int i) const { return ValueAtOr(FishUnlockNum, i, -1); }

  int Id = 0;
  std::string Name;
  std::string FishResource;
  std::string Icon;
  int UnlockLevel = 0;
  float FlipScale = 0;
  float FleeScale = 0;
  float FishSize = 0;
  std::string Title;
  std::string Description;
  // Runs parallel to FishUnlockNum: the sheet alternates reward and number columns, so one index
  // addresses both halves of a pair.
  std::array<std::string, FishUnlockRewardCount> FishUnlockReward;
  std::array<int, FishUnlockNumCount> FishUnlockNum{};
  std::string FeedItemId;
  int FeedItemNumMin = 0;
  int FeedItemNumMax = 0;  // inclusive
};

class VTableFish final : public KeyedTable<VTableFishEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "fish";
  using enum VTableFishEntry::ID;
  VTableFish() : KeyedTable(TAB_FILE_DATA) {}
};
