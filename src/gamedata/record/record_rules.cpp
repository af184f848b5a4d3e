/*
 * Answers the record's rule questions from the content tables, looking the configuration up anew
 * on each call and giving a fallback value when there is none.
 */
#include "gamedata/record/record_rules.h"

#include <limits>

#include "gamedata/tables/table_daily_challenge.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

int64_t TableRecordRules::NewPlayerGold() const {
  auto config = VTableUtil::GameConfig();
  return config ? config->NewPlayerGold : 0;
}

int TableRecordRules::MaxLevelID() const { return VTableUtil::MaxLevelID(); }

int IRecordRules::DailyUnlockLevel() const {
  auto config = VTableUtil::GameConfig();
  // Without a configuration the threshold is the largest int, so no level can exceed it.
  return config ? config->DailyUnlockLevel : std::numeric_limits<int>::max();
}

std::shared_ptr<const VTableDailyChallengeEntry> IRecordRules::DailyChallengeMonth(int month) const {
  return VTableManager::Instance().GetDailyChallengeByID(month);
}

FeedRules TableRecordRules::Feeding() const {
  auto config = VTableUtil::GameConfig();
  if (!config) return {};
  // Filled by position, so the order here must follow the field order of FeedRules.
  return {config->FeedOpenLevel, config->FeedCd, config->FeedMax, config->FeedSurpriseDayFirst, config->FeedSurpriseDay};
}
