// Row loading of the daily-content tables: pop-ups, reward chests and the month table.
#include "gamedata/tables/table_daily_challenge.h"
#include "gamedata/tables/table_login_chest.h"
#include "gamedata/tables/table_pop_dialog.h"

// Columns are found by enum value, not reading order. A bad integer throws midway, leaving the
// fields before it already filled.
void VTablePopDialogEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  Dialog = c.Text(ID_DIALOG);
  Condition = c.Text(ID_CONDITION);
  Eat = c.Int(ID_EAT);
  DialogOrder = c.Int(ID_DIALOG_ORDER);
  CheckNum = c.Int(ID_CHECK_NUM);
}

void VTableLoginChestEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  // The three runs interleave, so each takes every third column from its own start: the ids sit at
  // ID_ITEM_ID_1, then 3 and 6 columns on.
  ItemId = c.Texts<ItemIdCount>(ID_ITEM_ID_1, 3);
  ItemNum = c.Ints<ItemNumCount>(ID_ITEM_NUM_1, 3);
  ItemWeight = c.Ints<ItemWeightCount>(ID_ITEM_WEIGHT_1, 3);
}

void VTableDailyChallengeEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  Month = c.Text(ID_MONTH);
  MonthEn = c.Text(ID_MONTH_EN);
  MonthEnAbb = c.Text(ID_MONTH_EN_ABB);
  // Stars and rewards alternate, hence the step of two columns in both runs.
  CoinStar = c.Ints<CoinStarCount>(ID_COIN_STAR1, 2);
  Reward = c.Ints<RewardCount>(ID_REWARD1, 2);
  LastRewardOpenIcon = c.Text(ID_LAST_REWARD_OPEN_ICON);
  LastrewardLockIcon = c.Text(ID_LASTREWARD_LOCK_ICON);
  LastrewardName = c.Text(ID_LASTREWARD_NAME);
}
