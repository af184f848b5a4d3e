// GenericRewardArgs: what the reward dialog shows and grants (rewards in display order, texts, the
// reason passed with every grant and flight) and the caller's hooks for collect, close and arrival.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gamedata/tables/item_type.h"

struct GenericRewardArgs {
  enum class EEntry { level = 0, dailyReward = 1, video_coin_reward = 2 };

  struct Reward {
    ItemType type = ItemType::NONE;
    int count = 0;
  };

  // Adds a pair unless the type is NONE or the count is not positive; chains.
  GenericRewardArgs& AppendReward(ItemType type, int count);

  EEntry entry = EEntry::level;
  std::string titleTID;
  std::string descTID;
  std::vector<Reward> rewards;
  std::string reason;
  std::function<void()> onCollect;
  std::function<void()> onCloseFinished;
  std::function<void()> onFlyFinished;
  bool isRewardPro = false;
};

// "level", "dailyReward", "video_coin_reward".
const char* EntryName(GenericRewardArgs::EEntry entry);
