// "decoration": the decorations standing on the chapter maps, their rewards and their talk lines
// (each talk column a comma-separated list of text ids).
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableDecorationEntry : TableEntry {
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_UNLOCK_LEVEL, ID_TITLE, ID_DESCRIPTION, ID_ICON, ID_OBJECT_RES, ID_IS_HANDBOOK, ID_IS_REWARD,
    ID_IS_TALK, ID_ONE_TIME_REWARD_NUM, ID_CYCLE_REWARD_NUM, ID_TALK_WELCOME, ID_TALK_GET_REWARD,
    ID_TALK_REWARD_CD, ID_TALK_COMPLETE_CHAPTER, ID_TAL_STOP_GAME_CHALLENGE, ID_TAL_STOP_GAME,
    ID_TALK_CLOSE_PRE_CHALLENGE, ID_TALK_CLOSE_PRE, ID_TALK_OTHER_CHALLENGE, ID_TALK_OTHER,
    MAX_RECORD
  };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  int UnlockLevel = 0;
  std::string Title;
  std::string Description;
  std::string Icon;
  std::string ObjectRes;  // node under the chapter map's "ani_node"
  int IsHandbook = 0;
  int IsReward = 0;
  int IsTalk = 0;
  int OneTimeRewardNum = 0;
  int CycleRewardNum = 0;
  std::string TalkWelcome;
  std::string TalkGetReward;
  std::string TalkRewardCd;
  std::string TalkCompleteChapter;
  std::string TalStopGameChallenge;
  std::string TalStopGame;
  std::string TalkClosePreChallenge;
  std::string TalkClosePre;
  std::string TalkOtherChallenge;
  std::string TalkOther;
};

class VTableDecoration final : public KeyedTable<VTableDecorationEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "decoration";
  using enum VTableDecorationEntry::ID;
  VTableDecoration() : KeyedTable(TAB_FILE_DATA) {}
};
