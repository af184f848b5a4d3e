// "iap_store": every pack the game grants, offers or lists in its shop. After a load the row list
// is sorted by ORDER (VTableUtil::OnTableLoaded); the key map is not.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableIapStoreEntry : TableEntry {
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_TITLE, ID_TYPE, ID_PRODUCT_TYPE, ID_RESOURCE, ID_SPECIAL_SHOP, ID_ORDER, ID_HOME_ORDER,
    ID_BUY_LIMIT_NUM, ID_NO_ADS, ID_COIN_NUM, ID_RANDOM_HINT_NUM, ID_DESIGNATED_HINT_NUM, ID_MULTI_HINT_NUM,
    ID_PRE_BONUS_WORDS_NUM, ID_PRODUCT_IDENTIFIER_ANDROID, ID_PRODUCT_IDENTIFIER_IOS, ID_PRICE_DOLLAR,
    ID_PRICE_LOCAL, ID_VALUE_NUM, ID_SHOW_TIMES, ID_UNLOCK_LEVEL, ID_POP_CD, ID_POP_INTERVAL, ID_SHOP_CAN_SEE,
    ID_REWARD_TYPE_COUNT, ID_APP_RESOURCE, ID_PURCHASE_RESOURCE, ID_BLASTING_NUM, ID_FORBIDDEN,
    MAX_RECORD
  };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  std::string Title;
  std::string Type;
  int ProductType = 0;
  std::string Resource;
  int SpecialShop = 0;
  int Order = 0;
  int HomeOrder = 0;
  int BuyLimitNum = 0;
  int NoAds = 0;
  int CoinNum = 0;
  int RandomHintNum = 0;
  int DesignatedHintNum = 0;
  int MultiHintNum = 0;
  int PreBonusWordsNum = 0;
  std::string ProductIdentifierAndroid;
  std::string ProductIdentifierIos;
  float PriceDollar = 0;
  int PriceLocal = 0;
  int ValueNum = 0;
  int ShowTimes = 0;
  int UnlockLevel = 0;
  int PopCd = 0;
  int PopInterval = 0;
  int ShopCanSee = 0;
  int RewardTypeCount = 0;
  std::string AppResource;
  std::string PurchaseResource;
  int BlastingNum = 0;
  int Forbidden = 0;
};

class VTableIapStore final : public KeyedTable<VTableIapStoreEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "iap_store";
  using enum VTableIapStoreEntry::ID;
  VTableIapStore() : KeyedTable(TAB_FILE_DATA) {}

  // By ORDER ascending; rows of equal ORDER keep no promised order.
  void SortByOrder();
};
