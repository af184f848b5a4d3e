/*
 * Builds the reward list by chaining, leaving out NONE and counts below one, and names an entry,
 * with "unknown" for a value outside the enum.
 */
#include "daily/reward/generic_reward_args.h"

GenericRewardArgs& GenericRewardArgs::AppendReward(ItemType type, int count) {
  if (type != ItemType::NONE && count > 0) rewards.push_back({type, count});
  return *this;
}

const char* EntryName(GenericRewardArgs::EEntry entry) {
  switch (entry) {
    case GenericRewardArgs::EEntry::level: return "level";
    case GenericRewardArgs::EEntry::dailyReward: return "dailyReward";
    case GenericRewardArgs::EEntry::video_coin_reward: return "video_coin_reward";
  }
  return "unknown";
}
