// What the map screen works with beyond the map and the record, per engine: the aquarium behind the
// map, feeding, the beginner pack, the tutorial, the screen's turn. Each seam left empty answers as
// those subsystems will when none of them runs: no fish (taps and feeding do nothing), feeding
// locked, no beginner pack on offer, no tutorial step running, an upright screen.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "foundation/core/game_event.h"
#include "foundation/core/singleton.h"


namespace GameEvents {
// The aquarium's feeding state changed (its countdown or its lock).
struct FishFeedRefresh : VGameEventBase<FishFeedRefresh> {};
}  // namespace GameEvents

class MainLevelMapSeams final : public Singleton<MainLevelMapSeams> {
 public:
  // Aquarium (FishTank of the runtime's tank)
  std::function<void(engine::Vector2 screen)> fishClick;  // none: no fish to poke
  std::function<bool()> fishFeeding;                      // none: never feeding
  // Starts a feeding; false when one is running already. none: no fish, nothing starts.
  std::function<bool(std::function<void()> onFinish, std::function<void()> onFeedOnce)> feed;

  // Feeding (the record's feed state)
  std::function<bool()> feedUnlocked;     // none: locked
  std::function<void()> tryUnlockFeed;    // none: nothing to unlock
  std::function<float()> feedCd;          // seconds to the next feeding; none: 0
  std::function<bool()> canFeed;          // none: false

  // Beginner pack (UserData.BeginnerPackIsOpening); none: not on offer
  std::function<bool()> beginnerPackOpening;
  // Its time left in whole seconds for the entry's text; none: 0
  std::function<int64_t()> beginnerPackLeft;

  // Tutorial (VIntroManager): runs `then` once no step runs; none: at once.
  std::function<void(std::function<void()> then)> afterRunningIntro;
  std::function<void(int trigger)> introTrigger;  // VIntroEvents.TriggerIntroEvent; none: no tutorial listens
  std::function<bool()> introRunning;             // none: no step runs

  // Which way a landscape screen is turned (the notch's side); none: upright.
  enum class Landscape { None, Left, Right };
  std::function<Landscape()> landscape;

  // Calls
  void FishClick(engine::Vector2 screen) const {
    if (fishClick) fishClick(screen);
  }
  bool FishFeeding() const { return fishFeeding && fishFeeding(); }
  bool Feed(std::function<void()> onFinish, std::function<void()> onFeedOnce) const {
    return feed && feed(std::move(onFinish), std::move(onFeedOnce));
  }
  bool FeedUnlocked() const { return feedUnlocked && feedUnlocked(); }
  void TryUnlockFeed() const {
    if (tryUnlockFeed) tryUnlockFeed();
  }
  float FeedCd() const { return feedCd ? feedCd() : 0.f; }
  bool CanFeed() const { return canFeed && canFeed(); }
  bool BeginnerPackOpening() const { return beginnerPackOpening && beginnerPackOpening(); }
  int64_t BeginnerPackLeft() const { return beginnerPackLeft ? beginnerPackLeft() : 0; }
  void AfterRunningIntro(std::function<void()> then) const {
    if (afterRunningIntro) afterRunningIntro(std::move(then));
    else if (then) then();
  }
  void IntroTrigger(int trigger) const {
    if (introTrigger) introTrigger(trigger);
  }
  bool IntroRunning() const { return introRunning && introRunning(); }
  Landscape LandscapeSide() const { return landscape ? landscape() : Landscape::None; }
};

// Tutorial triggers the map screen and the return to the map send.
namespace MapIntroTrigger {
inline constexpr int TakeSectionReward = 100;
inline constexpr int TakeSectionRewardFinished = 101;
inline constexpr int FeedFish = 110;
inline constexpr int MapElementUnlock = 122;
}  // namespace MapIntroTrigger
