// The tutorial's vocabulary as every screen speaks it: the trigger kinds, a trigger's parameter, the
// running step's record and the finder a level screen answers. The tutorial itself plugs in through
// ITutorial (tutorial_port.h); screens below it know only these types.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class RectTransform;
}  // namespace engine
class GamePlayData;

enum class IntroTrigger {
  None = 0,
  ClickIntroButton = 1,
  WaitForSeconds = 2,
  ClickTargetButton = 3,
  LevelEnter = 10,
  LevelEnterComplete = 11,
  LevelClear = 12,
  LevelClearComplete = 13,
  DialogPush = 20,
  DialogPushFinish = 21,
  DialogPop = 22,
  DialogPopFinish = 23,
  FunctionUnlock = 30,
  FindRightWord = 40,
  FindExtraWord = 41,
  FindBonusWord = 42,
  ChooseLetter = 43,
  UnChooseLetter = 44,
  PreFindExtraWord = 45,
  PreFindRightWord = 46,
  FirstTimeCloseFullScreenAD = 50,
  TakeSectionReward = 100,
  TakeSectionRewardFinished = 101,
  TakeHarvestReward = 102,
  TakeHarvestRewardFinished = 103,
  FeedFish = 110,
  DailySelectUnFinishedLevel = 120,
  DailyChallengeFirstQuitGame = 121,
  MapElementUnlock = 122,
  DailyChallengeFirstFinish = 123,
  TakeDecoReward = 130,
  FirstTimeGetDecoBooster = 131,
};

// What comes with a trigger: nothing, a text (a word, a letter, a dialog or function name) or a level's
// play data.
using IntroParam = std::variant<std::monostate, std::string, std::shared_ptr<GamePlayData>>;

enum class MaskType { None = 0, Letter = 1, ChooseLetter = 2 };

// The running step as the screens read it to find what it lifts above its mask.
struct VIntroStep {
  std::string Id;
  MaskType Mask = MaskType::None;
  std::string MaskParam;
  int FinishTrigger = 0;  // an IntroTrigger number
};

// Asked when a step with a Letter or ChooseLetter mask starts; an empty list lifts nothing.
class IIntroHighlightFinder {
 public:
  virtual ~IIntroHighlightFinder() = default;
  virtual std::vector<engine::RectTransform*> FindHighlights(VIntroStep& step) = 0;
};
