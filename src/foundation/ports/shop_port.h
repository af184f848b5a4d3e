// IShop: the packs, the beginner pack and box and the booster gift as the screens meet them. The default
// is a game without a shop: no pack on offer, no box due, a gift granted at once. The back-from-level
// flag is kept here for the purchase logic to read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class VGameDialogBase;
enum class ItemType;

class IShop {
 public:
  virtual ~IShop() = default;

  // Beginner pack
  virtual bool BeginnerPackIsOpening() { return false; }
  // Whole seconds left of its offer.
  virtual int64_t BeginnerPackLeftSeconds() { return 0; }
  // Shows the pack's offer.
  virtual void OpenBeginnerPack() {}

  // Beginner box
  virtual bool BeginnerBoxRewardDue() { return false; }
  // Grants the box, shows its reward dialog and hands that dialog back when the player is done; without
  // a shop, at once without a dialog.
  virtual void DisplayBeginnerBoxReward(std::function<void(VGameDialogBase* rewardDialog)> done) {
    if (done) done(nullptr);
  }

  // Booster gift: `item` flies to its button from `source`; `done` when over (at once without a shop).
  // A shop that shows the gift grants it; without one the caller grants it.
  virtual bool GrantsBoosterGift() const { return false; }
  virtual void BoosterGift(ItemType item, const std::string& source, std::function<void()> done) {
    if (done) done();
  }

  // Written when the player leaves a level for the map: false for a replay.
  virtual bool BackFromNewLevel() { return backFromNewLevel; }
  virtual void SetBackFromNewLevel(bool back) { backFromNewLevel = back; }

 private:
  bool backFromNewLevel = false;
};
