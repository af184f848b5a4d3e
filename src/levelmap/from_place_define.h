// The fixed from-places of screen switches. A from-place is, as a rule, the resource name of the
// dialog asking for the switch; it decides how the switch looks. Compared as whole, case-sensitive
// strings. The new player's first level comes with kFirstLevel ("GameStart"), which is not GameStart
// ("Game_Start"): both are in use.
#pragma once

#include <set>
#include <string>

namespace FromPlaceDefine {

inline const std::string GameStart = "Game_Start";
inline const std::string GameEntry = "Main_Dialog";
inline const std::string DailyChallengeEntry = "Daily_Challenge_Dialog";
inline const std::string MainComebackReward = "Main_Comeback_Reward_Dialog";
inline const std::string MainMap = "Main_Map_Dialog";
inline const std::string PuzzleGameClear = "Game_Clear_Dialog";
inline const std::string PuzzleGameInterrupt = "Game_Dialog";
inline const std::string MasterUnlock = "PreGameAutoPop.UnlockMaster";
inline const std::string WeekendActivity = "Main_Weekly_Activity_No_Score_Dialog";
inline const std::string PregameClose = "Main_Pre_Game_Dialog";
inline const std::string DEBUG = "Debug";

// Map returns from these places show no curtain.
inline const std::set<std::string>& SwitchToLevelMapExceptList() {
  static const std::set<std::string> places = {GameStart, GameEntry, DailyChallengeEntry};
  return places;
}

// Not a constant of the set above: the from-place of a new player's first level.
inline const std::string kFirstLevel = "GameStart";

}  // namespace FromPlaceDefine
