// IAquarium: the fish behind the level screens and over the map, and the feeding state the map shows.
// The default is a game without an aquarium: no fish to poke or show, no fish waiting to be unlocked,
// feeding locked and never running.
#pragma once

#include <functional>

#include "engine/core/math.h"

enum class GameType;

class IAquarium {
 public:
  virtual ~IAquarium() = default;

  // Behind the level (FishTankGame)
  // Fish near the world point within `radius` flee.
  virtual void AroundClick(engine::Vector3 point, float radius) {}
  // The level is left: the fish swim off.
  virtual void Quit() {}
  virtual void SetFishDeactive() {}
  // Every fish shown does a forced backflip (a booster hit them).
  virtual void ForceBackflipAll() {}
  // The level's fish placed within the world spans of the big and the small fish.
  virtual void DisplayGameFish(GameType type, int level, int chapterId, float bigMinX, float bigMaxX,
                               float smallMinX, float smallMaxX, float smallMinY, float smallMaxY) {}

  // Over the map (FishTank)
  // A tap that hit nothing of the map, at a screen point.
  virtual void OnClick(engine::Vector2 screen) {}
  // The fish a clear of `level` unlocks show themselves; the callback once the show is over (at once
  // when the level unlocks none).
  virtual void UnlockFishByLevel(int level, std::function<void()> callback) {
    if (callback) callback();
  }
  virtual bool IsFeeding() { return false; }
  // Starts a feeding; false when none can start (one runs already, or there are no fish).
  virtual bool Feed(std::function<void()> onFinish, std::function<void()> onFeedOnce) { return false; }

  // Feeding state
  virtual bool IsFeedUnlocked() { return false; }
  virtual void TryUnlockFeed() {}
  virtual bool CanFeed() { return false; }
  // The record's feeding state as the reminders read it: seconds to the next feeding (10000 while
  // locked) and the feeds left today.
  virtual int GetFeedCd() { return 10000; }
  virtual int GetFeedTimes() { return 0; }
};
