#include "gamedata/record/record_rules.h"

#include <chrono>

#include "gamedata/tables/table_util.h"

int64_t TableRecordRules::NewPlayerGold() const {
  auto config = VTableUtil::GameConfig();
  return config ? config->NewPlayerGold : 0;
}

int TableRecordRules::MaxLevelID() const { return VTableUtil::MaxLevelID(); }

int64_t SystemTimestamp() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
