// The on-screen button of one booster: unlocked by level, by owning the item or by having owned it,
// it shows the owned count or the price, routes clicks to "use" or "locked", and follows the player's
// item changes (paused while icons fly to their counter).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_booster.h"
#include "puzzle/model/play_services.h"

class AnimationHelper;
class VEventListener;

// What the button reads of the player.
class IBoosterOwner {
 public:
  virtual ~IBoosterOwner() = default;
  virtual int Level() const = 0;
  virtual int64_t GetItemCount(ItemType type) const = 0;
  virtual bool GetItemHistoryStatus(ItemType type) const = 0;  // the item was ever owned
};

// The level rules' player record as a button reads it.
class PlayerBoosterOwner final : public IBoosterOwner {
 public:
  explicit PlayerBoosterOwner(const IPlayerProgress* player) : player_(player) {}
  int Level() const override { return player_ ? player_->Level() : 1; }
  int64_t GetItemCount(ItemType type) const override { return player_ ? player_->GetItemCount(type) : 0; }
  bool GetItemHistoryStatus(ItemType type) const override { return player_ && player_->GetItemHistoryStatus(type); }

 private:
  const IPlayerProgress* player_;
};

class BoosterBtn : public engine::Component {
 public:
  // One look of the button: index 0 of `settings` is the locked look, index 1 the unlocked one.
  struct Setting {
    std::string sprBackgroundIcon, sprItemIcon;
    engine::Color cBackgroundColor = engine::Color::White(), cItemColor = engine::Color::White();
    void VisitFields(engine::Fields& f);
  };

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> imgIcon, imgDisabledMask, imgSpecialColor;
  engine::Ref<engine::GameObject> unlockedState, lockedState, priceNode, countNode, onClickEffect;
  engine::Ref<engine::Text> price, pricePro, count, countPro;
  bool boolNumX = false;
  std::vector<Setting> settings;  // read only with exactly two looks
  engine::Ref<AnimationHelper> ah;  // its unlock clip plays when the button unlocks while shown

  bool CountAlwaysDisplay = false;
  bool UpdateCountEnabled = true;
  bool IgnoreDynamicUnlock = false;
  std::function<VTableBooster::EntryPtr()> onGetBoosterConfig;
  // The icon sprite of a look; when set, the icon takes it at its native size.
  std::function<std::string(BoosterBtn&, const Setting&)> onIconLoad;

  void Init(ItemType type, std::function<void()> cbClick, std::function<void()> cbLocked, engine::Color color,
            IBoosterOwner& owner, std::function<VTableBooster::EntryPtr(ItemType)> boosterByType);
  VTableBooster::EntryPtr GetBoosterConfig() const;
  void RefreshState();
  void Sync();
  void UnlockSync();
  void SetCount(int64_t n);
  void SetDisabledMask(bool on);
  bool GetUnlocked() const { return unlocked; }
  ItemType GetItemType() const { return type; }

  void VisitFields(engine::Fields& f) override;

 protected:
  void OnDestroyed() override;

 private:
  void ListenItems(bool unlockedListener);
  void ApplyLook();
  void PlayClickEffect();

  ItemType type = ItemType::NONE;
  bool unlocked = false;
  std::function<void()> cbClick, cbLocked;
  int clickId_ = -1, effectId_ = -1, lockedId_ = -1;
  IBoosterOwner* owner_ = nullptr;
  std::function<VTableBooster::EntryPtr(ItemType)> boosterByType_;
  std::shared_ptr<VEventListener> pause_, resume_, items_;
};
