// VUserDataLogic's reward flights: the record gains the items at once while icons fly to the
// counter, which holds its old value until the first icon lands.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "gamedata/record/fly_path.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/record/user_data_logic.h"

// Each way out calls param.action if it is set: at once for an unknown item name or a missing
// destination, otherwise through Fly after the last landing.
void VUserDataLogic::AddItemWithFlyAnim(const GameEvents::IconFlyAnim::Param& param) {
  IFlyServices* services = flyServices.get();
  if (services && services->HasIconSound(param.flyType)) services->PlaySound("coin_add", 1);
  std::optional<ItemType> parsed = ItemTypeFromName(param.flyType);
  if (!parsed) {
    engine::Log::Error("[VUserDataLogic] fly type " + param.flyType + " names no item: nothing added");
    if (param.action) param.action();
    return;
  }
  const ItemType type = *parsed;

  std::optional<engine::Vector3> destination;
  if (!param.isItem) {
    destination = param.targetWorldPosition;
  } else if (engine::Transform* target = services ? services->GetFirstResLabelTransform(type) : nullptr) {
    destination = target->Position();
  } else if (!services) {
    engine::Log::Warning("[VUserDataLogic] no fly target for " + param.flyType + ": no screens to fly to");
  }

  // The pause goes out before AddItem because the record's change notification makes
  // OnRecordItemChanged announce the new count, which the counter must not show before an icon
  // lands.
  if (param.isItem && param.modifyItemCount && param.count != 0) {
    Send(GameEvents::UserResSyncPause::Create(type));
    if (context.record) context.record->AddItem(type, param.count, param.reason);
  }
  const int n = std::min(param.count, param.maxFlyCount);
  // Goes out with the resume event. With n = 5 it is 0.07 * 6 = 0.42 s; the last icon lands 0.28 s
  // after the first, so the counter's catch-up outlasts the landings.
  const float syncTime = ICON_FLY_INTERVAL * static_cast<float>(n + 1);

  if (destination && param.curveType == FlyCurveType::Custom && param.customPath.empty()) {
    engine::Log::Error("[VUserDataLogic] a Custom icon flight of " + param.flyType + " has no path: nothing flies");
    // Fly has this check too, but its fallback calls onFirstArrive, which for coins would play the
    // button and coin effects with nothing flown.
    destination.reset();
  }
  if (!destination) {
    Send(GameEvents::UserResSyncResume::Create(type, syncTime));
    if (param.action) param.action();
    return;
  }

  std::shared_ptr<IFlyServices> keep = flyServices;
  const std::string pool = param.flyType;
  // The callbacks run later, when the logic may be gone, so self is tested before use.
  engine::Ref<VUserDataLogic> self(this);
  auto fetch = [keep, pool]() -> engine::GameObject* { return keep->FetchIcon(pool); };
  auto recycle = [keep, pool](engine::GameObject* icon) { keep->RecycleIcon(pool, icon); };
  auto firstArrive = [keep, self, type, syncTime] {
    if (type == ItemType::COIN) {
      keep->ShopBtnPlayAnim();
      keep->PlayCoinGet();
    }
    if (self) self->Send(GameEvents::UserResSyncResume::Create(type, syncTime));
  };
  Send(GameEvents::FlyObjects::Create(fetch, recycle, param.originWorldPosition, *destination, firstArrive,
                                      param.action, n, param.duration, ICON_FLY_INTERVAL, param.curveType,
                                      param.customPath, param.beginScale, 5));
}

void VUserDataLogic::Fly(const GameEvents::FlyObjects::Param& request) {
  auto param = std::make_shared<const GameEvents::FlyObjects::Param>(request);
  // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when it lies
  // below the lower one. A count of 0 still flies one object; 9 with a maximum of 5 flies five.
  const int n = std::clamp(param->count, 1, std::max(1, param->maxFlyCount));
  if (param->curveType == FlyCurveType::Custom && param->customPath.empty()) {
    engine::Log::Error("[VUserDataLogic] a Custom flight has no path: nothing flies");
    if (param->onFirstArrive) param->onFirstArrive();
    if (param->onAllFinish) param->onAllFinish();
    return;
  }
  std::vector<engine::Vector3> path = FlyPath(param->curveType, param->beginPos, param->endPos, param->customPath);
  // The flights live on their own timelines: they outlive the screen that asked for them.
  LaunchFlyObject(param, path, true);
  for (int k = 1; k < n; ++k)
    engine::Tweens::DelayedCall(nullptr, param->interval * static_cast<float>(k),
                                [this_ = engine::Ref<VUserDataLogic>(this), param, path] {
                                  if (this_) this_->LaunchFlyObject(param, path, false);
                                });
  // The last object lands at interval * (n - 1) + duration, and n more intervals are added: for n
  // = 5, interval 0.07 and duration 1, landing is at 1.28 s and the finish at 1.63 s. The timer
  // needs neither the logic nor a successful fetch.
  const float finish = param->interval * static_cast<float>(2 * n - 1) + param->duration;
  if (param->onAllFinish) engine::Tweens::DelayedCall(nullptr, finish, [param] { param->onAllFinish(); });
}

void VUserDataLogic::LaunchFlyObject(const std::shared_ptr<const GameEvents::FlyObjects::Param>& param,
                                     const std::vector<engine::Vector3>& path, bool first) {
  engine::GameObject* object = param->fetcher ? param->fetcher() : nullptr;
  if (!object) {
    engine::Log::Error("[VUserDataLogic] a flight's fetcher gave no object");
    // A first flight that cannot start must still report, or a counter paused for it would stay on
    // its old value.
    if (first && param->onFirstArrive) param->onFirstArrive();
    return;
  }
  engine::Transform& transform = object->transform();
  transform.SetPosition(path.front());
  object->SetActive(true);
  engine::Sequence flight = engine::Tweens::CreateSequence(object);
  flight.Append(engine::Tweens::MovePath(transform, path, param->duration).SetEase(param->ease));
  if (param->beginScale != 1) {
    // The object's own scale is read before it is changed, as the growth ends there: own 1 and
    // beginScale 0.5 run from 0.5 to 1 during the move.
    const engine::Vector3 own = transform.LocalScale();
    transform.SetLocalScale(own * param->beginScale);
    flight.Join(engine::Tweens::Scale(transform, own, param->duration));
  }
  engine::Ref<engine::GameObject> handle(object);
  // Shared by the two callbacks below, so that a flight killed after landing does not call
  // onFirstArrive a second time.
  auto arrived = std::make_shared<bool>(false);
  flight.AppendCallback([param, handle, first, arrived] {
    *arrived = true;
    if (param->recycler && handle) param->recycler(handle.Get());
    if (first && param->onFirstArrive) param->onFirstArrive();
  });
  // An icon destroyed on the way (its screen closed) still lets the counters catch up.
  flight.OnKill([param, first, arrived] {
    if (first && !*arrived && param->onFirstArrive) param->onFirstArrive();
    *arrived = true;
  });
}
