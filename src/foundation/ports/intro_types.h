// The tutorial's vocabulary as every screen speaks it: the trigger kinds, a trigger's parameter, the
// step record with its trigger records and the finder a level screen answers. The tutorial itself plugs
// in through ITutorial (tutorial_port.h); screens below it know only these types.
#pragma once

#include <array>
#include <functional>
#include <memory>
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
// The kind's name as the step file and the log spell it; "" for a number that is no kind.
const char* IntroTriggerName(IntroTrigger kind);

// Which guide dialog shows a step; only these five values are valid.
enum class IntroType { ClickButton = 0, ClickATarget = 1, ClickATarget1 = 2, AnimationTarget = 3, AnimationButton = 4 };
enum class MaskType {
  Highlight = 0,
  Letter = 1,
  ChooseLetter = 2,
  Level = 3,
  ButterFlyLetter = 4,
  ButterFlyHit = 5,
  MapDecoration = 6,
};
enum class ArrowStyle { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Up_Right = 5, Up_Left = 6, Down_Right = 7, Down_Left = 8 };

// What comes with a trigger: nothing, a text (a word, a letter, a dialog or function name) or a level's
// play data.
using IntroParam = std::variant<std::monostate, std::string, std::shared_ptr<GamePlayData>>;
using IntroPredicate = std::function<bool(const IntroParam&)>;

// One trigger record. Steps share a record by reference, so a start predicate set through one step
// holds for every step (and role) that names the same record.
class VIntroTriggerData {
 public:
  virtual ~VIntroTriggerData() = default;
  // Whether a notification of this trigger's kind with `param` satisfies it; the caller compares the kind.
  virtual bool IsTriggered(const IntroParam& param) const { return false; }

  IntroTrigger TriggerType = IntroTrigger::None;
  float DelayIfNotFirstIntro = 0;  // read on refresh triggers only
  IntroPredicate StartPredicator;  // run time only, never in the step file
};

struct VIntroStep {
  std::string Id = "New_Intro_Step";
  std::string Description = "descriptions for intro,just for editor";
  IntroType Type = IntroType::ClickButton;
  bool SkipShowAnimationIfNotFirst = false;
  MaskType Mask = MaskType::Highlight;
  std::string MaskParam;  // the level screens overwrite it when the step starts
  std::array<float, 4> MaskColor = {1, 1, 1, 1};
  std::string Content;
  std::array<float, 2> ContentPosition = {0, 0};
  int LayoutOffset = 0;
  bool ReverseDogDir = false;
  bool LockDogDir = false;
  bool HideDog = false;
  std::string IntroAnimation;
  bool UseHand = false;
  std::vector<ArrowStyle> ArrowDirections;
  std::vector<std::array<float, 2>> ArrowOffsets;
  std::shared_ptr<VIntroTriggerData> StartTrigger;
  std::shared_ptr<VIntroTriggerData> RefreshTrigger;
  std::shared_ptr<VIntroTriggerData> FinishTrigger;
  std::string NextStepId;
  std::string StartBI;
  std::string EndBI;
  bool Deprecated = false;

  IntroTrigger StartKind() const { return KindOf(StartTrigger); }
  IntroTrigger RefreshKind() const { return KindOf(RefreshTrigger); }
  IntroTrigger FinishKind() const { return KindOf(FinishTrigger); }
  // "{id} start:{kind} refresh:{kind} finish:{kind}"
  std::string ToString() const;

 private:
  static IntroTrigger KindOf(const std::shared_ptr<VIntroTriggerData>& t) { return t ? t->TriggerType : IntroTrigger::None; }
};

// Asked when a step with a Letter or ChooseLetter mask starts; an empty list lifts nothing.
class IIntroHighlightFinder {
 public:
  virtual ~IIntroHighlightFinder() = default;
  virtual std::vector<engine::RectTransform*> FindHighlights(VIntroStep& step) = 0;
};
