// Aquarium: the game's IAquarium once the start-up task "gametank" has run. It passes the screens'
// requests to the two tanks and the feeding questions to the player record.
#pragma once

#include "aquarium/fish_tank.h"
#include "aquarium/fish_tank_game.h"
#include "foundation/ports/aquarium_port.h"

class UserData;

class Aquarium final : public IAquarium {
 public:
  Aquarium(FishTank* tank, FishTankGame* gameTank, UserData* record);

  void AroundClick(engine::Vector3 point, float radius) override;
  void Quit() override;
  void SetFishDeactive() override;
  void ForceBackflipAll() override;
  void DisplayGameFish(GameType type, int level, int chapterId, float bigMinX, float bigMaxX, float smallMinX,
                       float smallMaxX, float smallMinY, float smallMaxY) override;

  void OnClick(engine::Vector2 screen) override;
  void UnlockFishByLevel(int level, std::function<void()> callback) override;

  bool IsFeedUnlocked() override;
  void TryUnlockFeed() override;
  bool CanFeed() override;
  int GetFeedCd() override;
  int GetFeedTimes() override;

  void SetMapTank(FishTank* tank) { tank_ = tank; }
  // Until a feeding can run, the screens see feeding locked (no button, no feeding step, no reminder),
  // while TryUnlockFeed still opens it in the record; the feeding turns this on.
  void SetFeedingRuns(bool runs) { feedingRuns_ = runs; }

 private:
  engine::Ref<FishTank> tank_;
  engine::Ref<FishTankGame> gameTank_;
  UserData* record_;
  bool feedingRuns_ = false;
};

// Scene-file names of the aquarium's components.
void RegisterAquariumComponents();
