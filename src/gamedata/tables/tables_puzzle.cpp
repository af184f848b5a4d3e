// Row loading of the word-puzzle tables: boosters and praise words.
#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_word_praise.h"

// Boosters are identified by text, while FunctionId, Type and HtpId are numbers.
void VTableBoosterEntry::Load(const TableCells& c) {
  Id = c.Text(ID_ID);
  FunctionId = c.Int(ID_FUNCTION_ID);
  Name = c.Text(ID_NAME);
  Title = c.Text(ID_TITLE);
  // One call fills the whole AwardName group: it gets the count as template argument and the first
  // award-name column, so the further columns have no assignment of their own here.
  AwardName = c.Texts<AwardNameCount>(ID_AWARD_NAME_1);
  UiResource = c.Text(ID_UI_RESOURCE);
  UnlockLevel = c.Int(ID_UNLOCK_LEVEL);
  Param = c.Int(ID_PARAM);
  Type = c.Int(ID_TYPE);
  Price = c.Int(ID_PRICE);
  RewardResBig = c.Text(ID_REWARD_RES_BIG);
  HtpId = c.Int(ID_HTP_ID);
  HtpDesc = c.Text(ID_HTP_DESC);
  GameRes = c.Text(ID_GAME_RES);
  UnlockGift = c.Int(ID_UNLOCK_GIFT);
}

// Id is numeric here, unlike the booster table's.
void VTableWordPraiseEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  Title = c.Text(ID_TITLE);
  Weight = c.Int(ID_WEIGHT);
  AdvancedWords = c.Int(ID_ADVANCED_WORDS);
}
