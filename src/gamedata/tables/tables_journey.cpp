// Row loading of the journey tables: sections, chapters, map unlocks, decorations and fish.
#include "gamedata/tables/table_chapter.h"
#include "gamedata/tables/table_decoration.h"
#include "gamedata/tables/table_fish.h"
#include "gamedata/tables/table_map_unlock.h"
#include "gamedata/tables/table_section.h"

void VTableSectionEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  // Both bounds are inclusive, and a level outside 0..1000000 throws out of Load with the cell's
  // location. This keeps level arithmetic, such as that in MaxGroupLevelID, far from overflow.
  BeginLevel = c.Int(ID_BEGIN_LEVEL, 0, kMaxLevelNumber);
  EndLevel = c.Int(ID_END_LEVEL, 0, kMaxLevelNumber);
  ChestType = c.Int(ID_CHEST_TYPE);
  RewardItemId = c.Text(ID_REWARD_ITEM_ID);
  RewardNum = c.Int(ID_REWARD_NUM);
  IsInPackage = c.Int(ID_IS_IN_PACKAGE);
  DailyGameBackground = c.Text(ID_DAILY_GAME_BACKGROUND);
  GameBackground = c.Text(ID_GAME_BACKGROUND);
  // Kept as the raw comma-separated text; it is not split or checked at load.
  GameFish = c.Text(ID_GAME_FISH);
}

void VTableChapterEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  // These are section ids, not levels, but they share the level limit. GetChapterConfigBySection
  // compares them with a section's Id and counts both ends as inside.
  BeginSection = c.Int(ID_BEGIN_SECTION, 0, kMaxLevelNumber);
  EndSection = c.Int(ID_END_SECTION, 0, kMaxLevelNumber);
  Title = c.Text(ID_TITLE);
  TitleImage = c.Text(ID_TITLE_IMAGE);
  Icon = c.Text(ID_ICON);
  Resource = c.Text(ID_RESOURCE);
  IsOta = c.Int(ID_IS_OTA);
  IsLocked = c.Int(ID_IS_LOCKED);
  // The key GetDecorBoosterByLevel uses to find the chapter's booster. It is not checked against
  // the booster table here.
  BoosterId = c.Text(ID_BOOSTER_ID);
  ChapterFish = c.Text(ID_CHAPTER_FISH);
  BgmRes = c.Text(ID_BGM_RES);
  DecorationRewardIcon = c.Text(ID_DECORATION_REWARD_ICON);
  BgRes = c.Text(ID_BG_RES);
  UnlockRes = c.Text(ID_UNLOCK_RES);
}

void VTableMapUnlockEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  LevelUnlock = c.Int(ID_LEVEL_UNLOCK);
  // Text cells are copied as read, without the trimming that number cells get.
  DecorationUnlock = c.Text(ID_DECORATION_UNLOCK);
}

void VTableDecorationEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  UnlockLevel = c.Int(ID_UNLOCK_LEVEL);
  Title = c.Text(ID_TITLE);
  Description = c.Text(ID_DESCRIPTION);
  Icon = c.Text(ID_ICON);
  ObjectRes = c.Text(ID_OBJECT_RES);
  // Flags and amounts need a number in each row: an empty cell throws, it does not fall back to 0.
  IsHandbook = c.Int(ID_IS_HANDBOOK);
  IsReward = c.Int(ID_IS_REWARD);
  IsTalk = c.Int(ID_IS_TALK);
  OneTimeRewardNum = c.Int(ID_ONE_TIME_REWARD_NUM);
  CycleRewardNum = c.Int(ID_CYCLE_REWARD_NUM);
  // An empty talk cell is accepted and stays an empty string; only a row too short to have the
  // column throws.
  TalkWelcome = c.Text(ID_TALK_WELCOME);
  TalkGetReward = c.Text(ID_TALK_GET_REWARD);
  TalkRewardCd = c.Text(ID_TALK_REWARD_CD);
  TalkCompleteChapter = c.Text(ID_TALK_COMPLETE_CHAPTER);
  TalStopGameChallenge = c.Text(ID_TAL_STOP_GAME_CHALLENGE);
  TalStopGame = c.Text(ID_TAL_STOP_GAME);
  TalkClosePreChallenge = c.Text(ID_TALK_CLOSE_PRE_CHALLENGE);
  TalkClosePre = c.Text(ID_TALK_CLOSE_PRE);
  TalkOtherChallenge = c.Text(ID_TALK_OTHER_CHALLENGE);
  TalkOther = c.Text(ID_TALK_OTHER);
}

void VTableFishEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  FishResource = c.Text(ID_FISH_RESOURCE);
  Icon = c.Text(ID_ICON);
  UnlockLevel = c.Int(ID_UNLOCK_LEVEL);
  // The whole cell must parse, so "0.5" is accepted while "0,5" throws, as parsing stops at the
  // comma.
  FlipScale = c.Float(ID_FLIP_SCALE);
  FleeScale = c.Float(ID_FLEE_SCALE);
  FishSize = c.Float(ID_FISH_SIZE);
  Title = c.Text(ID_TITLE);
  Description = c.Text(ID_DESCRIPTION);
  // Item ids and amounts alternate in the file, so both runs step two columns, and equal indexes
  // in the two arrays come from neighbouring cells of one reward.
  FishUnlockReward = c.Texts<FishUnlockRewardCount>(ID_FISH_UNLOCK_REWARD_1, 2);
  FishUnlockNum = c.Ints<FishUnlockNumCount>(ID_FISH_UNLOCK_NUM_1, 2);
  FeedItemId = c.Text(ID_FEED_ITEM_ID);
  FeedItemNumMin = c.Int(ID_FEED_ITEM_NUM_MIN);
  FeedItemNumMax = c.Int(ID_FEED_ITEM_NUM_MAX);
}
