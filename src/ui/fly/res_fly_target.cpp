/*
 * Keeps on-screen counters in step with the player's record. OnCreated makes the first sync and
 * subscribes to pause, resume, item-change and load events; the handlers pass a count to the
 * virtual Sync, and each subclass shows it in its own way. The label and target subclasses
 * remember the last count in currentDisplayCount and ignore a repeat. A duration of 0 means an
 * immediate change, any other value an animated one.
 */
#include "ui/fly/res_fly_target.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/core/game_event_component.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/record/user_data_logic.h"

namespace {

constexpr int64_t kMaxHits = 10;

// The type travels through the fields as its name. A name that does not parse leaves the type as
// it was.
void ItemTypeField(engine::Fields& fields, ItemType& type) {
  std::string name = ItemTypeName(type);
  fields.Value("type", name);
  if (std::optional<ItemType> parsed = ItemTypeFromName(name)) type = *parsed;
}

// The weekend activity's scores; no weekend activity runs yet, so they are 0.
int64_t WeekendScore() { return 0; }

}  // namespace

// --- VResFlyTarget -----------------------------------------------------------------------------

int64_t VResFlyTarget::GetItemCount(ItemType itemType) const {
  if (itemType == ItemType::WEEKEND_SCORE || itemType == ItemType::STAR) return WeekendScore();
  UserData* record = VUserDataLogic::Context().record;
  return record ? record->GetItemCount(itemType) : 0;
}

// The base counter ignores the count and only replays its effect. The subclasses override this
// without calling it, so the effect is not started by their syncs.
void VResFlyTarget::Sync(int64_t, float) {
  if (syncPause) return;
  if (engine::GameObject* effect = SyncEffect.Get()) {
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
}

engine::Transform* VResFlyTarget::FlyTargetTransform() const {
  engine::Transform* target = flyTarget.Get();
  return target ? target : &transform();
}

void VResFlyTarget::VisitFields(engine::Fields& fields) {
  ItemTypeField(fields, type);
  fields.Value("flyTarget", flyTarget);
  fields.Value("refreshOnStart", refreshOnStart);
  fields.Value("SyncEffect", SyncEffect);
}

void VResFlyTarget::OnCreated() {
  syncPause = false;
  // Must come before the first Sync: VUserResLabel finds its text here. Otherwise the count would
  // be stored but not written, and the same count arriving later would be skipped as a repeat.
  OnInit();
  if (refreshOnStart) Sync(GetItemCount(type), 0);
  // Handlers reach the counter through a handle: the object's endpoint may outlive this component.
  engine::Ref<VResFlyTarget> self(this);
  VGameEventComponent* bus = GetEventComp();
  bus->Listen<GameEvents::UserResSyncPause>([self](GameEvents::UserResSyncPause& e) {
    if (self && e.type == self->type) self->syncPause = true;
  });
  bus->Listen<GameEvents::UserResSyncResume>([self](GameEvents::UserResSyncResume& e) {
    if (!self || e.type != self->type) return;
    // Cleared before the Sync below, because the base Sync returns at once while paused.
    self->syncPause = false;
    // Switched off first so that the base Sync turns it on afresh.
    if (engine::GameObject* effect = self->SyncEffect.Get()) effect->SetActive(false);
    self->Sync(self->GetItemCount(self->type), e.syncTime);
  });
  bus->Listen<UserDataEvents::ItemChanged>([self](UserDataEvents::ItemChanged& e) {
    // A change during the pause is dropped, not queued; the resume handler reads the current count
    // itself, so several changes end in one sync.
    if (self && e.type == self->type && !self->syncPause) self->Sync(e.after, 0);
  });
  bus->Listen<UserDataEvents::UserDataLoaded>([self](UserDataEvents::UserDataLoaded&) {
    if (self) self->Sync(self->GetItemCount(self->type), 0);
  });
}

void VResFlyTarget::PlayHits(engine::Ref<engine::Animation> animation, const std::string& name, int64_t rise,
                             float duration) {
  // With a rise of 25 over 1 second, k is 10 and the hits come at 0, 0.1 and so on up to 0.9. A
  // rise of 3 over 0.6 seconds gives 0, 0.2 and 0.4. A drop or no change plays nothing.
  const int64_t k = std::min(rise, kMaxHits);
  if (k <= 0 || !animation) return;
  // Captures a handle and a copy of the name, since the delayed hits run after this call has
  // returned and the animation may be gone by then.
  auto hit = [animation, name] {
    if (engine::Animation* a = animation.Get()) {
      a->Stop();
      a->Rewind(name);
      a->Play(name);
    }
  };
  for (int64_t i = 0; i < k; ++i) {
    const float at = duration / static_cast<float>(k) * static_cast<float>(i);
    if (i == 0) hit();
    else engine::Tweens::DelayedCall(&gameObject(), at, hit);
  }
}

// --- VUserResLabel -----------------------------------------------------------------------------

void VUserResLabel::VisitFields(engine::Fields& fields) {
  VResFlyTarget::VisitFields(fields);
  fields.Value("label", label);
}

void VUserResLabel::OnInit() {
  if (!label) label = gameObject().GetComponent<engine::Text>();
}

void VUserResLabel::Show(double value) {
  // Stored even when there is no text, so that the next count-up starts from the right number.
  shownValue = value;
  if (engine::Text* text = label.Get()) text->SetText(GameUtils::ToLocalizedString(value, "F0"));
}

void VUserResLabel::Sync(int64_t count, float duration) {
  // The field starts at the lowest 32-bit value, so a first count of 0 still differs and is shown.
  if (count == currentDisplayCount) return;
  currentDisplayCount = count;
  // Ends a running count-up before either branch, or its later steps would overwrite the new
  // number.
  engine::Tweens::Kill(this);
  if (duration == 0) {
    Show(static_cast<double>(count));
    return;
  }
  engine::Ref<VUserResLabel> self(this);
  // Starts from the number on screen, not from the previous goal: if a count from 100 to 200 is
  // interrupted at 150 by 300, it goes on from 150 to 300. Rounding keeps the steps whole.
  engine::Tweens::Number(this, static_cast<float>(shownValue), static_cast<float>(count), duration,
                         [self](float v) {
                           if (self) self->Show(std::round(v));
                         });
}

// --- VUserStarLabel ----------------------------------------------------------------------------

int64_t VUserStarLabel::GetItemCount(ItemType) const { return WeekendScore(); }

void VUserStarLabel::Sync(int64_t count, float duration) {
  // The base class makes the same test, but it is needed here too: while the label shows 14 on its
  // way to 20, a repeated 20 would otherwise play 6 more hits.
  if (count == currentDisplayCount) return;
  // Read before the base Sync, which can change shownValue.
  const double old = shownValue;
  VUserResLabel::Sync(count, duration);
  if (duration != 0) PlayHits(SyncAnimation, AnimationName, count - static_cast<int64_t>(old), duration);
}

void VUserStarLabel::VisitFields(engine::Fields& fields) {
  VUserResLabel::VisitFields(fields);
  fields.Value("SyncAnimation", SyncAnimation);
  fields.Value("AnimationName", AnimationName);
}

// --- VUserResTarget ----------------------------------------------------------------------------

void VUserResTarget::Sync(int64_t count, float duration) {
  if (count == currentDisplayCount) return;
  const int64_t old = currentDisplayCount;
  currentDisplayCount = count;
  // The rise is taken from the last count received, as this counter has no number on screen. Going
  // from 5 to 8 plays 3 hits.
  if (duration != 0) PlayHits(SyncAnimation, AnimationName, count - old, duration);
}

void VUserResTarget::VisitFields(engine::Fields& fields) {
  VResFlyTarget::VisitFields(fields);
  fields.Value("SyncAnimation", SyncAnimation);
  fields.Value("AnimationName", AnimationName);
}

void RegisterFlyComponents() {
  engine::ComponentRegistry::Register<VResFlyTarget>("VResFlyTarget");
  engine::ComponentRegistry::Register<VUserResLabel>("VUserResLabel");
  engine::ComponentRegistry::Register<VUserStarLabel>("VUserStarLabel");
  engine::ComponentRegistry::Register<VUserResTarget>("VUserResTarget");
}
