/*
 * Keeps one booster button in step with the player's record. Init stores the callbacks and the
 * owner, works out whether the button starts unlocked and registers listeners to match.
 * RefreshState then switches the parts that belong to that state, and Sync narrows them down to
 * either the count or the price. A later item change leads to Sync on a button that started
 * unlocked, or to UnlockSync on one that started locked, which converts it in place.
 */
#include "puzzle/screen/booster_btn.h"

#include "engine/anim/particle_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/tables/table_util.h"
#include "ui/widgets/clip_helpers.h"

namespace {
// An empty reference is skipped, so a template may leave parts out.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}
}  // namespace

void BoosterBtn::Init(ItemType kind, std::function<void()> click, std::function<void()> locked, engine::Color color,
                      IBoosterOwner& owner, std::function<VTableBooster::EntryPtr(ItemType)> boosterByType) {
  auto* events = VEventManager::Instance();
  // A button set up while its object never was active gets no OnDestroyed, so its listeners outlive
  // it: they reach it through a handle.
  engine::Ref<BoosterBtn> self(this);
  pause_ = events->Listen<GameEvents::UserResSyncPause>([self](GameEvents::UserResSyncPause& e) {
    if (self && e.type == self->type) self->UpdateCountEnabled = false;
  });
  resume_ = events->Listen<GameEvents::UserResSyncResume>([self](GameEvents::UserResSyncResume& e) {
    if (self && e.type == self->type) self->UpdateCountEnabled = true;
  });
  if (engine::Image* tint = imgSpecialColor.Get()) tint->SetColor(color);
  // The type has to be set before GetBoosterConfig and the ownership tests below, which look the
  // booster up by it.
  type = kind;
  cbClick = std::move(click);
  cbLocked = std::move(locked);
  owner_ = &owner;
  boosterByType_ = std::move(boosterByType);
  const VTableBooster::EntryPtr row = GetBoosterConfig();
  const int unlockLevel = row ? row->UnlockLevel : 0;
  // One of the three is enough: a player at level 3 with unlock level 10 still gets the button if
  // the item was once owned. A missing row counts as unlock level 0.
  unlocked = owner.Level() >= unlockLevel || owner.GetItemCount(type) > 0 || owner.GetItemHistoryStatus(type);
  if (engine::Button* b = button.Get()) {
    if (unlocked) {
      effectId_ = b->AddClickListener([this] { PlayClickEffect(); });
      clickId_ = b->AddClickListener([this] {
        if (cbClick) cbClick();
      });
    } else if (cbLocked) {
      lockedId_ = b->AddClickListener([this] { cbLocked(); });
    }
  }
  // This has to run before Sync: it turns both price and count on for an unlocked button, and
  // would undo the choice Sync makes between them.
  RefreshState();
  const int getType = row ? row->Type : 0;
  if (unlocked) {
    // With the free bit set no item listener is registered and Sync is not run here, so the nodes
    // stay as RefreshState left them.
    if (!(getType & VTableUtil::BOOSTER_GET_TYPE_FREE)) {
      ListenItems(true);
      Sync();
    }
    if (getType & VTableUtil::BOOSTER_GET_TYPE_COIN) {
      Write(price, std::to_string(row->Price));
      Write(pricePro, std::to_string(row->Price));
    }
  } else if (!(getType & VTableUtil::BOOSTER_GET_TYPE_FREE)) {
    ListenItems(false);
  }
}

// The flag is fixed when the listener is registered. A button that started locked therefore keeps
// going through UnlockSync, which after the unlock skips its first part and just ends in Sync.
void BoosterBtn::ListenItems(bool unlockedListener) {
  engine::Ref<BoosterBtn> self(this);
  items_ = VEventManager::Instance()->Listen<UserDataEvents::ItemChanged>(
      [self, unlockedListener](UserDataEvents::ItemChanged& e) {
        BoosterBtn* b = self.Get();
        if (!b || e.type != b->type) return;
        // A change that arrives during a pause is not queued. Nothing is lost by that, because the
        // next Sync reads the total from the owner and not from the event.
        if (unlockedListener && b->UpdateCountEnabled) b->Sync();
        else if (!unlockedListener && !b->IgnoreDynamicUnlock) b->UnlockSync();
      },
      0);
}

VTableBooster::EntryPtr BoosterBtn::GetBoosterConfig() const {
  // The override wins over the lookup by type. With neither set the result is null, which Init and
  // Sync treat as type 0.
  if (onGetBoosterConfig) return onGetBoosterConfig();
  return boosterByType_ ? boosterByType_(type) : nullptr;
}

void BoosterBtn::RefreshState() {
  Show(lockedState, !unlocked);
  // ApplyLook indexes entries 0 and 1 without a check, so it may run only when both exist.
  if (settings.size() == 2) ApplyLook();
  Show(unlockedState, unlocked);
  Show(priceNode, unlocked);
  Show(countNode, unlocked);
}

void BoosterBtn::ApplyLook() {
  const Setting& look = settings[unlocked ? 1 : 0];
  if (engine::Image* own = gameObject().GetComponent<engine::Image>()) {
    if (!look.sprBackgroundIcon.empty()) own->SetSprite(look.sprBackgroundIcon);
    own->SetColor(look.cBackgroundColor);
  }
  engine::Image* icon = imgIcon.Get();
  if (!icon) return;
  // A loader replaces the look's own sprite path altogether; without one, an empty path keeps the
  // sprite the icon already has.
  if (onIconLoad) {
    icon->SetSprite(onIconLoad(*this, look));
    icon->SetNativeSize();
  } else if (!look.sprItemIcon.empty()) {
    icon->SetSprite(look.sprItemIcon);
  }
  icon->SetColor(look.cItemColor);
}

// Restarted on every tap, so quick taps each show their burst.
void BoosterBtn::PlayClickEffect() {
  engine::GameObject* effect = onClickEffect.Get();
  engine::ParticleSystem* particles = effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  if (!particles) return;
  effect->SetActive(true);
  particles->Stop(true);
  particles->Play();
}

void BoosterBtn::Sync() {
  const VTableBooster::EntryPtr row = GetBoosterConfig();
  const int t = row ? row->Type : 0;
  if (t == 0) {
    Show(priceNode, false);
    Show(countNode, false);
    return;
  }
  const int64_t n = owner_ ? owner_->GetItemCount(type) : 0;
  // The count wins over the price: 3 owned shows the 3 and hides the price. With 0 owned the price
  // appears if the coin or IAP bit is set, unless CountAlwaysDisplay keeps a 0 on screen.
  if (n > 0 || CountAlwaysDisplay) {
    Show(priceNode, false);
    Show(countNode, true);
    SetCount(n);
  } else {
    Show(priceNode, (t & VTableUtil::BOOSTER_GET_TYPE_COIN) || (t & VTableUtil::BOOSTER_GET_TYPE_IAP));
    Show(countNode, false);
  }
}

void BoosterBtn::UnlockSync() {
  if (!unlocked) {
    // History counts as well, so an item that was gained and already spent still unlocks the
    // button. Otherwise it stays locked and Sync is not reached.
    if (!owner_ || (owner_->GetItemCount(type) <= 0 && !owner_->GetItemHistoryStatus(type))) return;
    unlocked = true;
    if (engine::Button* b = button.Get()) {
      // An id of -1 means nothing is registered. The locked listener has to go before the new one
      // is added, or one tap would run both callbacks.
      for (int* id : {&lockedId_, &clickId_}) {
        if (*id >= 0) b->RemoveClickListener(*id);
        *id = -1;
      }
      clickId_ = b->AddClickListener([this] {
        if (cbClick) cbClick();
      });
    }
    if (AnimationHelper* clips = ah.Get()) clips->PlayUnlock();
    RefreshState();
  }
  Sync();
}

void BoosterBtn::SetCount(int64_t n) {
  const std::string text = (boolNumX ? "X" : "") + std::to_string(n);
  Write(count, text);
  Write(countPro, text);
}

void BoosterBtn::SetDisabledMask(bool on) {
  if (engine::Image* mask = imgDisabledMask.Get()) mask->gameObject().SetActive(on);
}

void BoosterBtn::OnDestroyed() {
  VEventManager* events = VEventManager::Instance();  // gone when the whole engine shuts down
  // A handle may be empty: items_ is not set for a free booster, and none of them is set if Init
  // never ran.
  for (auto* l : {&pause_, &resume_, &items_})
    if (*l && events) events->RemoveListener(*l);
}

void BoosterBtn::Setting::VisitFields(engine::Fields& f) {
  f.Value("sprBackgroundIcon", sprBackgroundIcon);
  f.Value("cBackgroundColor", cBackgroundColor);
  f.Value("sprItemIcon", sprItemIcon);
  f.Value("cItemColor", cItemColor);
}

void BoosterBtn::VisitFields(engine::Fields& f) {
  f.Value("button", button);
  f.Value("imgIcon", imgIcon);
  f.Value("imgDisabledMask", imgDisabledMask);
  f.Value("imgSpecialColor", imgSpecialColor);
  f.Value("unlockedState", unlockedState);
  f.Value("lockedState", lockedState);
  f.Value("priceNode", priceNode);
  f.Value("countNode", countNode);
  f.Value("onClickEffect", onClickEffect);
  f.Value("price", price);
  f.Value("pricePro", pricePro);
  f.Value("count", count);
  f.Value("countPro", countPro);
  f.Value("boolNumX", boolNumX);
  f.Value("settings", settings);
  f.Value("ah", ah);
}
