// Row loading of the advert and shop tables.
#include <algorithm>

#include "gamedata/tables/table_ads_cd.h"
#include "gamedata/tables/table_iap_store.h"
#include "gamedata/tables/table_video.h"

// Id is read as text because video rows are looked up by a string key, the kind
// VideoMgr::GetConfig passes on. The cooldown, level and limit cells are stored as read, with no
// range check in this method.
void VTableVideoEntry::Load(const TableCells& c) {
  Id = c.Text(ID_ID);
  Name = c.Text(ID_NAME);
  UnlockLevel = c.Int(ID_UNLOCK_LEVEL);
  WatchCd = c.Int(ID_WATCH_CD);
  MaxTimesFree = c.Int(ID_MAX_TIMES_FREE);
  MaxTimesSpecial = c.Int(ID_MAX_TIMES_SPECIAL);
  MaxTimesSpecialLess = c.Int(ID_MAX_TIMES_SPECIAL_LESS);
  MaxTimesSpecialMore = c.Int(ID_MAX_TIMES_SPECIAL_MORE);
  MaxTimesNoSpecialLess = c.Int(ID_MAX_TIMES_NO_SPECIAL_LESS);
  MaxTimesNoSpecialMore = c.Int(ID_MAX_TIMES_NO_SPECIAL_MORE);
  RewardParm = c.Int(ID_REWARD_PARM);
}

// Unlike the video table, this one has a numeric Id. LevelStart and LevelEnd are copied without
// being compared with each other.
void VTableAdsCdEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  LevelStart = c.Int(ID_LEVEL_START);
  LevelEnd = c.Int(ID_LEVEL_END);
  CdTime = c.Int(ID_CD_TIME);
}

// Cells that read like switches, such as NoAds or Forbidden, stay ints, so a value other than 0 or
// 1 is kept. PriceDollar alone goes through Float; PriceLocal is a whole number.
void VTableIapStoreEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  Title = c.Text(ID_TITLE);
  Type = c.Text(ID_TYPE);
  ProductType = c.Int(ID_PRODUCT_TYPE);
  Resource = c.Text(ID_RESOURCE);
  SpecialShop = c.Int(ID_SPECIAL_SHOP);
  Order = c.Int(ID_ORDER);
  HomeOrder = c.Int(ID_HOME_ORDER);
  BuyLimitNum = c.Int(ID_BUY_LIMIT_NUM);
  NoAds = c.Int(ID_NO_ADS);
  CoinNum = c.Int(ID_COIN_NUM);
  RandomHintNum = c.Int(ID_RANDOM_HINT_NUM);
  DesignatedHintNum = c.Int(ID_DESIGNATED_HINT_NUM);
  MultiHintNum = c.Int(ID_MULTI_HINT_NUM);
  PreBonusWordsNum = c.Int(ID_PRE_BONUS_WORDS_NUM);
  ProductIdentifierAndroid = c.Text(ID_PRODUCT_IDENTIFIER_ANDROID);
  ProductIdentifierIos = c.Text(ID_PRODUCT_IDENTIFIER_IOS);
  PriceDollar = c.Float(ID_PRICE_DOLLAR);
  PriceLocal = c.Int(ID_PRICE_LOCAL);
  ValueNum = c.Int(ID_VALUE_NUM);
  ShowTimes = c.Int(ID_SHOW_TIMES);
  UnlockLevel = c.Int(ID_UNLOCK_LEVEL);
  PopCd = c.Int(ID_POP_CD);
  PopInterval = c.Int(ID_POP_INTERVAL);
  ShopCanSee = c.Int(ID_SHOP_CAN_SEE);
  RewardTypeCount = c.Int(ID_REWARD_TYPE_COUNT);
  AppResource = c.Text(ID_APP_RESOURCE);
  PurchaseResource = c.Text(ID_PURCHASE_RESOURCE);
  BlastingNum = c.Int(ID_BLASTING_NUM);
  Forbidden = c.Int(ID_FORBIDDEN);
}

void VTableIapStore::SortByOrder() {
  // Sorts the table's own rows in place, so Order values 30, 10, 20 end as 10, 20, 30. std::sort
  // is not stable: rows with equal Order may come out in either sequence. The comparison
  // dereferences both pointers, so no entry may be null.
  std::sort(MutableEntries().begin(), MutableEntries().end(),
            [](const EntryPtr& a, const EntryPtr& b) { return a->Order < b->Order; });
}
