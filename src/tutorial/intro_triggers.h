// The trigger records of the step file and how each one matches a notification's parameter; the names
// of the functions that unlock and of the steps other screens ask for by id.
#pragma once

#include <string>

#include "foundation/ports/intro_types.h"

class VLevelTrigger : public VIntroTriggerData {
 public:
  enum class LevelType { Normal = 0, Daily = 1, Master = 2 };
  VLevelTrigger() { TriggerType = IntroTrigger::LevelEnter; }
  bool IsTriggered(const IntroParam& param) const override;
  static LevelType GetLevelType(const GamePlayData& play);

  LevelType Type = LevelType::Normal;
  int LevelId = 0;  // 0 or less: any level
  bool CheckForbid3 = false;
  bool CheckWeekendActivity = false;
};

// A text rule; a start predicate, while set, decides alone.
class VCommonTrigger : public VIntroTriggerData {
 public:
  bool IsTriggered(const IntroParam& param) const override;
  std::string TriggerParam;
};

class VDialogTrigger : public VIntroTriggerData {
 public:
  bool IsTriggered(const IntroParam& param) const override;
  std::string DialogName;
};

// No text, or the id of the running step.
class VStepTrigger : public VIntroTriggerData {
 public:
  bool IsTriggered(const IntroParam& param) const override;
};

namespace FunctionUnlock {
inline constexpr const char* DailyReward = "DailyReward";
inline constexpr const char* VideoAd = "VideoAd";
inline constexpr const char* DailyChallenge = "daily_challenge";
inline constexpr const char* WeekendActivity = "weekend_activity";
inline constexpr const char* MasterMode = "master_mode";
inline constexpr const char* BoosterPreBonus = "pre_bonus_words";
inline constexpr const char* Harvest = "harvest";
inline constexpr const char* FeedFish = "feed_fish";
}  // namespace FunctionUnlock

namespace VIntroStepID {
inline constexpr const char* step1 = "step1";
inline constexpr const char* step2_ = "step2-";
inline constexpr const char* step3 = "step3";
inline constexpr const char* step6 = "step6";
inline constexpr const char* step7 = "step7";
inline constexpr const char* step9 = "step9";
inline constexpr const char* step11 = "step11";
inline constexpr const char* step12 = "step12";
inline constexpr const char* step13 = "step13";
inline constexpr const char* step14 = "step14";
inline constexpr const char* step15 = "step15";
inline constexpr const char* step16 = "step16";
inline constexpr const char* step17 = "step17";
inline constexpr const char* step22 = "step22";
inline constexpr const char* step23 = "step23";
inline constexpr const char* step25 = "step25";
inline constexpr const char* step27 = "step27";
inline constexpr const char* step28 = "step28";
inline constexpr const char* step29 = "step29";
}  // namespace VIntroStepID
