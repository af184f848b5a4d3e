#include "gamedata/record/record_rules.h"

#include "gamedata/tables/table_util.h"

int64_t TableRecordRules::NewPlayerGold() const {
  auto config = VTableUtil::GameConfig();
  return config ? config->NewPlayerGold : 0;
}

int TableRecordRules::MaxLevelID() const { return VTableUtil::MaxLevelID(); }

FeedRules TableRecordRules::Feeding() const {
  auto config = VTableUtil::GameConfig();
  if (!config) return {};
  return {config->FeedOpenLevel, config->FeedCd, config->FeedMax, config->FeedSurpriseDayFirst, config->FeedSurpriseDay};
}
