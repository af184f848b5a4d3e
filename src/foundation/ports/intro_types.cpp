/*
 * Turns trigger kinds into text and builds a step's one-line summary from them. ToString reads the
 * step's start, refresh and finish kinds, where an absent trigger record counts as None, and names
 * each through IntroTriggerName.
 */
#include "foundation/ports/intro_types.h"

const char* IntroTriggerName(IntroTrigger kind) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a kind added without a name. The results are string literals: they outlive the call and must
  // not be freed.
  switch (kind) {
    case IntroTrigger::None: return "None";
    case IntroTrigger::ClickIntroButton: return "ClickIntroButton";
    case IntroTrigger::WaitForSeconds: return "WaitForSeconds";
    case IntroTrigger::ClickTargetButton: return "ClickTargetButton";
    case IntroTrigger::LevelEnter: return "LevelEnter";
    case IntroTrigger::LevelEnterComplete: return "LevelEnterComplete";
    case IntroTrigger::LevelClear: return "LevelClear";
    case IntroTrigger::LevelClearComplete: return "LevelClearComplete";
    case IntroTrigger::DialogPush: return "DialogPush";
    case IntroTrigger::DialogPushFinish: return "DialogPushFinish";
    case IntroTrigger::DialogPop: return "DialogPop";
    case IntroTrigger::DialogPopFinish: return "DialogPopFinish";
    case IntroTrigger::FunctionUnlock: return "FunctionUnlock";
    case IntroTrigger::FindRightWord: return "FindRightWord";
    case IntroTrigger::FindExtraWord: return "FindExtraWord";
    case IntroTrigger::FindBonusWord: return "FindBonusWord";
    case IntroTrigger::ChooseLetter: return "ChooseLetter";
    case IntroTrigger::UnChooseLetter: return "UnChooseLetter";
    case IntroTrigger::PreFindExtraWord: return "PreFindExtraWord";
    case IntroTrigger::PreFindRightWord: return "PreFindRightWord";
    case IntroTrigger::FirstTimeCloseFullScreenAD: return "FirstTimeCloseFullScreenAD";
    case IntroTrigger::TakeSectionReward: return "TakeSectionReward";
    case IntroTrigger::TakeSectionRewardFinished: return "TakeSectionRewardFinished";
    case IntroTrigger::TakeHarvestReward: return "TakeHarvestReward";
    case IntroTrigger::TakeHarvestRewardFinished: return "TakeHarvestRewardFinished";
    case IntroTrigger::FeedFish: return "FeedFish";
    case IntroTrigger::DailySelectUnFinishedLevel: return "DailySelectUnFinishedLevel";
    case IntroTrigger::DailyChallengeFirstQuitGame: return "DailyChallengeFirstQuitGame";
    case IntroTrigger::MapElementUnlock: return "MapElementUnlock";
    case IntroTrigger::DailyChallengeFirstFinish: return "DailyChallengeFirstFinish";
    case IntroTrigger::TakeDecoReward: return "TakeDecoReward";
    case IntroTrigger::FirstTimeGetDecoBooster: return "FirstTimeGetDecoBooster";
  }
  // Reached when the value matches no enumerator, such as 4 cast to IntroTrigger. An empty string,
  // unlike a null pointer, can still be appended in ToString.
  return "";
}

std::string VIntroStep::ToString() const {
  // Id comes first because it is a std::string, which makes each + a string append. A default step
  // with only a LevelEnter start trigger gives "New_Intro_Step start:LevelEnter refresh:None
  // finish:None".
  return Id + " start:" + IntroTriggerName(StartKind()) + " refresh:" + IntroTriggerName(RefreshKind()) +
         " finish:" + IntroTriggerName(FinishKind());
}
