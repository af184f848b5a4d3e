/*
 * Forwards the screens' requests to whichever tank serves them, looking the tank up through a weak
 * reference on each call, so a missing tank turns a request into nothing. Feeding questions go to
 * the player record once feeding has been switched on, and until then get a locked or default
 * answer. The map tank may be attached later than the level tank.
 */
#include "aquarium/aquarium.h"

#include "engine/core/component_registry.h"
#include "gamedata/record/user_data.h"

Aquarium::Aquarium(FishTank* tank, FishTankGame* gameTank, UserData* record)
    : tank_(tank), gameTank_(gameTank), record_(record) {}

void Aquarium::AroundClick(engine::Vector3 point, float radius) {
  if (FishTankGame* t = gameTank_.Get()) t->AroundClick(point, radius);
}

void Aquarium::Quit() {
  if (FishTankGame* t = gameTank_.Get()) t->Quit();
}

void Aquarium::SetFishDeactive() {
  if (FishTankGame* t = gameTank_.Get()) t->SetFishDeactive();
}

void Aquarium::ForceBackflipAll() {
  if (FishTankGame* t = gameTank_.Get())
    for (Fish* fish : t->GetAllFish()) fish->ForceBackflip();
}

void Aquarium::DisplayGameFish(GameType type, int level, int chapterId, float bigMinX, float bigMaxX, float smallMinX,
                               float smallMaxX, float smallMinY, float smallMaxY) {
  FishTankGame* t = gameTank_.Get();
  if (!t) return;
  t->DisplayGameFish({.GameType = type,
                      .Level = level,
                      .chapterID = chapterId,
                      .BigRange = {bigMinX, bigMaxX},
                      .SmallXRange = {smallMinX, smallMaxX},
                      .SmallYRange = {smallMinY, smallMaxY}});
}

void Aquarium::OnClick(engine::Vector2 screen) {
  if (FishTank* t = tank_.Get()) t->OnClick(screen);
}

// Without a map tank there is no show to wait for, so the callback runs at once and the caller's
// sequence goes on.
void Aquarium::UnlockFishByLevel(int level, std::function<void()> callback) {
  if (FishTank* t = tank_.Get()) return t->UnlockFishByLevel(level, std::move(callback));
  if (callback) callback();
}

bool Aquarium::IsFeedUnlocked() { return feedingRuns_ && record_ && record_->IsFeedUnlocked(); }
void Aquarium::TryUnlockFeed() {
  if (record_) record_->TryUnlockFeed();
}
bool Aquarium::CanFeed() { return feedingRuns_ && record_ && record_->CanFeed(); }
// The base port's answer stands in while feeding is off or there is no record.
int Aquarium::GetFeedCd() { return feedingRuns_ && record_ ? record_->GetFeedCd() : IAquarium::GetFeedCd(); }
int Aquarium::GetFeedTimes() { return feedingRuns_ && record_ ? record_->GetFeedTimes() : IAquarium::GetFeedTimes(); }

void RegisterAquariumComponents() {
  using R = engine::ComponentRegistry;
  // Both tank start-up steps call this, so the second call has to leave the registry as it is.
  if (R::IsRegistered("Fish")) return;
  R::Register<Fish>("Fish");
  R::Register<FishIconRes>("FishIconRes");
  R::Register<FishTank>("FishTank");
  R::Register<FishTankGame>("FishTankGame");
}
