/*
 * Runs one fish: its behaviour tree, its answers to taps and orders, its feed bar, its hiding and
 * its size by depth. Taps and orders don't move the fish here; they set the motion status and send
 * the tree an event with a tank-local target. Hiding is a set of reason bits, and the fish and its
 * tree are switched on or off together when the set becomes empty or stops being so. Init must run
 * first, because it gives the fish its tank and its tree.
 */
#include "aquarium/fish.h"

#include <algorithm>
#include <cmath>

#include "aquarium/fish_tank.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/reusable_object_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/tables/table_util.h"

namespace {
constexpr const char* kTreeChild = "bt";
}

void Fish::VisitFields(engine::Fields& fields) {
  fields.Value("fishType", type);
  fields.Value("modelTransform", modelTransform);
  fields.Value("bornAnimation", bornAnimation);
}

void FishIconRes::VisitFields(engine::Fields& fields) { fields.Value("fishAnimator", fishAnimator); }

// Readies the fish for a tank and may be called again on the same fish. The start position is
// drawn around bornPos, while BornPosition keeps bornPos itself.
void Fish::Init(FishTank* tank, engine::Vector3 bornPos) {
  id = tank ? tank->NextFishSerial() : id + 1;
  engine::GameObject* model = modelTransform.Get();
  Animator = model ? model->GetComponent<engine::Animator>() : nullptr;
  Velocity = {};
  Tank = tank;
  if (tank) SetPosition(tank->RandomPosition(bornPos));
  // A repeated Init must remove the old runner's object, or two trees would steer one fish.
  if (engine::bt::TreeRunner* old = bt.Get()) engine::Destroy(&old->gameObject());
  bt.Reset();
  if (tank && tank->btSwim) {
    engine::GameObject* holder = engine::GameObject::Create(kTreeChild, &gameObject());
    engine::bt::TreeRunner* runner = holder->AddComponent<engine::bt::TreeRunner>();
    // The definition is shared, but the running tree and its random seed belong to this fish.
    auto tree = std::make_unique<engine::bt::BehaviorTree>(tank->btSwim,
                                                           static_cast<uint32_t>(tank->Random().Get().Next(1, 1 << 30)));
    // The tree's tasks find their fish through this variable, so it is set before the runner gets
    // the tree.
    tree->Set<engine::bt::ObjectRef>(FishTank::kTreeVariableFish, engine::bt::ObjectRef(this));
    runner->SetTree(std::move(tree));
    bt = runner;
  }
  BornPosition = bornPos;
  auto config = VTableUtil::GameConfig();
  // Without a config both food counters are 0, so IsFull is true and the bar shows 0.
  FoodFull = config ? config->FeedFullNum : 0;
  FoodNow = 0;
  EnableTree(true);
  IsLastFull = false;
  Eated = false;
  MoveSpeed = 1;
}

engine::Vector3 Fish::Position() const { return transform().LocalPosition(); }
void Fish::SetPosition(engine::Vector3 local) { transform().SetLocalPosition(local); }

void Fish::SetForward(engine::Vector3 forward) {
  engine::Vector3 f = forward.Normalized();
  // A heading without an x-y part has no side or tilt, so the fish keeps the last one.
  if (f.x == 0 && f.y == 0) return;
  forward_ = f;
  if (engine::GameObject* model = modelTransform.Get()) {
    // A side view: mirrored when heading left, the head tilted along the heading's x-y.
    engine::Vector3 s = model->transform().LocalScale();
    // The absolute value comes first so that repeated calls for a left heading don't flip the fish
    // back. Heading (-1, 1) gives a negative x scale, a tilt of 45 degrees and a rotation of -45.
    s.x = std::fabs(s.x) * (f.x < 0 ? -1.f : 1.f);
    model->transform().SetLocalScale(s);
    const float tilt = std::atan2(f.y, std::fabs(f.x)) * engine::math::kRad2Deg;
    model->transform().SetLocalRotation(f.x < 0 ? -tilt : tilt);
  }
}

// --- tree --------------------------------------------------------------------------------------

engine::bt::BehaviorTree* Fish::Tree() const {
  engine::bt::TreeRunner* runner = bt.Get();
  return runner ? runner->Tree() : nullptr;
}

bool Fish::IsLock() const {
  engine::bt::BehaviorTree* tree = Tree();
  // A fish without a tree, or a tree without the variable, counts as unlocked.
  return tree && tree->Get<bool>("Locked").value_or(false);
}

void Fish::SetIsLock(bool locked) {
  if (engine::bt::BehaviorTree* tree = Tree()) tree->Set<bool>("Locked", locked);
}

// True pauses and false resumes. The runner and the tree are switched together, and resuming also
// clears the off-screen frame count.
void Fish::SetBehaviorEnabled(bool paused) {
  if (_behaviorEnabled == paused) return;
  _behaviorEnabled = paused;
  if (engine::bt::TreeRunner* runner = bt.Get()) runner->SetEnabled(!paused);
  if (engine::bt::BehaviorTree* tree = Tree()) tree->SetPaused(paused);
  if (!paused) behaviorEnabledCount = 0;
}

// The tree switched off ends its running branch (every end step runs); switched on it begins at the root.
void Fish::EnableTree(bool on, bool restart) {
  engine::bt::BehaviorTree* tree = Tree();
  if (!tree) return;
  if (!on) tree->Stop();
  else if (restart) tree->Restart();
  else tree->Start();
}

// --- taps and orders ---------------------------------------------------------------------------

void Fish::OnClick() {
  // The resume comes before the checks, so a tap that is then ignored still wakes a paused tree.
  SetBehaviorEnabled(false);
  if (!CanClick || IsLock()) return;
  MotionStatus = EMotionStatus::None;
  if (engine::bt::BehaviorTree* tree = Tree()) tree->SendEvent("Clicked");
}

// Unlike OnClick this doesn't ask CanClick; a lock alone stops it. The event carries the fish's
// own z, so the tap point lies at the fish's depth.
void Fish::OnAroundClicked(engine::Vector3 pos) {
  SetBehaviorEnabled(false);
  if (IsLock()) return;
  MotionStatus = EMotionStatus::Flee;
  if (engine::bt::BehaviorTree* tree = Tree()) tree->SendEvent("AroundClicked", {pos.x, pos.y, Position().z});
}

void Fish::OnTryFeed(engine::Vector3 pos) {
  SetBehaviorEnabled(false);
  if (engine::bt::BehaviorTree* tree = Tree()) tree->SendEvent("Feed", {pos.x, pos.y, Position().z});
}

void Fish::MoveTarget(engine::Vector3 target, float safeDistance, EMotionStatus status, bool highSpeed) {
  MotionStatus = status;
  HighSpeedMove = highSpeed;
  // Targets are tank-local like the fish's own position.
  if (engine::bt::BehaviorTree* tree = Tree()) tree->SendEvent("MoveTarget", {target.x, target.y, Position().z}, safeDistance);
}

void Fish::ForceBackflip() {
  MotionStatus = EMotionStatus::Backflip;
  if (engine::bt::BehaviorTree* tree = Tree()) tree->SendEvent("Backflip");
}

// --- food --------------------------------------------------------------------------------------

engine::Vector2 Fish::PositionInFishUI() const {
  FishTank* tank = Tank.Get();
  engine::Camera* camera = tank ? tank->pCamera.Get() : nullptr;
  engine::RectTransform* ui = tank ? tank->fishUI.Get() : nullptr;
  if (!camera || !ui) return {};
  // Goes from world to screen with the tank's camera, then from screen to the FishUI rectangle,
  // because the map and the interface have separate spaces.
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform().Position());
  engine::Vector2 local;
  if (engine::Canvas* canvas = ui->gameObject().GetComponentInParent<engine::Canvas>())
    canvas->ScreenPointToLocalPointInRectangle(*ui, screen.XY(), local);
  return local;
}

void Fish::ShowProgressBar() {
  // Counted even when no bar can be fetched, so that the matching HideProgressBar still balances.
  ++sliderCount;
  FishTank* tank = Tank.Get();
  if (!feedBar_) {
    ReusableObjectManager* pools = ReusableObjectManager::Instance();
    engine::GameObject* bar = pools ? pools->Fetch(ReusableObjectType::FeedBar) : nullptr;
    if (!bar) return;
    if (tank && tank->fishUI) bar->SetParent(&tank->fishUI->gameObject(), false);
    feedBar_ = bar;
    slider = bar->GetComponentInChildren<engine::Slider>(true);
  }
  feedBar_->SetActive(true);
  // With 3 of 4 eaten the bar stands at 0.75; a FoodFull of 0 would divide by zero and shows 0
  // instead.
  if (engine::Slider* s = slider.Get()) s->SetValue(FoodFull > 0 ? static_cast<float>(FoodNow) / FoodFull : 0.f);
}

// Takes back one ShowProgressBar after the delay. After two shows and one hide the count is 1 and
// the bar stays; the second hide returns it to the pool.
void Fish::HideProgressBar() {
  engine::Ref<Fish> self(this);
  // Hosted on the tank: a fish hidden within the delay still gives its bar back.
  engine::Component* host = Tank.Get() ? static_cast<engine::Component*>(Tank.Get()) : this;
  ComponentUtilExt::Delay(host, kHideBarDelay, [self] {
    Fish* fish = self.Get();
    if (!fish || fish->sliderCount <= 0) return;
    if (--fish->sliderCount > 0) return;
    if (engine::GameObject* bar = fish->feedBar_.Get())
      if (ReusableObjectManager* pools = ReusableObjectManager::Instance()) pools->Recycle(ReusableObjectType::FeedBar, bar);
    fish->feedBar_.Reset();
    fish->slider.Reset();
  });
}

// --- hiding ------------------------------------------------------------------------------------

void Fish::AddHideReason(int32_t reasons) {
  // Reasons add up as bits: Pos and Level together are 6, and removing Level leaves 2, so the fish
  // stays hidden.
  hideReason |= reasons;
  SetFishActive();
}

void Fish::RemoveHideReason(int32_t reasons) {
  hideReason &= ~reasons;
  SetFishActive();
}

// Brings the object in line with the reasons. The tree is stopped while the object is still active
// and started after it is active again. Motion status and velocity are reset on a real change, not
// on a call that changes nothing.
void Fish::SetFishActive() {
  const bool active = gameObject().ActiveSelf();
  if (hideReason != EHideReason::None && active) {
    EnableTree(false);
    gameObject().SetActive(false);
  } else if (hideReason == EHideReason::None && !active) {
    gameObject().SetActive(true);
    EnableTree(true);
  } else {
    return;
  }
  MotionStatus = EMotionStatus::None;
  Velocity = {};
}

// --- shows -------------------------------------------------------------------------------------

void Fish::PlayUnlockByLevelAnim(int index) {
  // A fish that is still hidden gets no show and no rewards from here; UnlockFishByLevel has
  // already queued them for a hidden first fish.
  if (!gameObject().ActiveSelf()) return;
  FishTank* tank = Tank.Get();
  // The tree rests during the clip, so it doesn't steer the fish while the animation plays.
  EnableTree(false);
  if (tank) {
    const engine::Vector3 p = tank->RandomScreenMidPos(Position());
    SetPosition({p.x, p.y, Position().z});
  }
  if (index == 0 && tank) tank->QueueUnlockRewards(entry, Position());
  RandomGenerator& random = tank ? tank->Random().Get() : GlobalRandom().Get();
  SetForward(random.Next(1, 3) == 1 ? engine::Vector3{-1, 0, 0} : engine::Vector3{1, 0, 0});
  Ports::Tracking().LogEvent({.name = "level_clear_record", .parameters = {{"step", std::string("new_fish_display")}}});
  const std::string clip = "Fish_move_" + std::to_string(random.Next(1, 4));
  engine::Ref<Fish> self(this);
  // Restarts the tree from its root after the clip, or at once if there is no animation. The weak
  // reference covers a fish destroyed in the meantime.
  auto restart = [self] {
    if (Fish* fish = self.Get()) fish->EnableTree(true, true);
  };
  if (engine::Animation* anim = bornAnimation.Get()) ComponentUtilExt::PlayAnimation(this, *anim, clip, restart);
  else restart();
}

void Fish::WakeUpInGame(const FishInitArgs& args, float x) {
  FishTank* tank = Tank.Get();
  const float z = Position().z;
  // Uses the height of the old BornPosition, so it must come before the new resting point is
  // stored below.
  SetPosition({x, BornPosition.y, z});
  RandomGenerator& random = tank ? tank->Random().Get() : GlobalRandom().Get();
  auto draw = [&random](KivSDK::Range<float> r) {
    // Maps a draw onto the range: 0.75 in the range -2 to 2 gives 1.
    return r.Min + static_cast<float>(random.NextDouble()) * (r.Max - r.Min);
  };
  engine::Vector3 rest{draw(args.SmallXRange), draw(args.SmallYRange), 0};
  // The level's areas are in world units; the fish live in the tank's space.
  if (tank) rest = tank->transform().InverseTransformPoint(rest);
  BornPosition = {rest.x, rest.y, z};
  gameObject().SetActive(true);
  // If another reason remains, this switches the object off again.
  RemoveHideReason(EHideReason::Force);
  EnableTree(true, true);
}

// --- per frame ---------------------------------------------------------------------------------

void Fish::ApplyDepthScale() {
  FishTank* tank = Tank.Get();
  const float D = tank ? tank->FishDepth() : 0.f;
  // Deeper fish look smaller. At 5 beyond the tank's depth the divisor is 2 * 0.25 + 1.5 = 2, so
  // the scale is 0.5. The clamp keeps the scale between 0.4 and about 0.67 before the level tank
  // applies the fish's own size.
  InvScale = std::clamp((Position().z - 3 - D) * 0.25f + 1.5f, 1.5f, 2.5f);
  Scale = 1.f / InvScale;
  if (Env == EEnv::game && entry) Scale *= entry->FishSize;
  transform().SetLocalScale({Scale, Scale, Scale});
}

void Fish::CheckOffScreen() {
  FishTank* tank = Tank.Get();
  if (!tank || Env != EEnv::map) return;
  // Adds the tank's shift to the local x, since the tank moves with the map.
  const float x = Position().x + tank->transform().Position().x;
  if (std::fabs(x) > 4 * tank->GetSpaceHalfWidth()) {
    // A locked fish is left running, however far away it is.
    if (BehaviorEnabled() || IsLock()) return;
    // The count has to pass 60, so the 61st counted frame pauses the tree.
    if (++behaviorEnabledCount > kOffScreenFrames) SetBehaviorEnabled(true);
  } else {
    SetBehaviorEnabled(false);
  }
}

void Fish::OnUpdate() { CheckOffScreen(); }

void Fish::OnLateUpdate() {
  if (engine::GameObject* bar = feedBar_.Get()) {
    // Recomputed each frame so the bar stays 20 units above a moving fish.
    const engine::Vector2 p = PositionInFishUI();
    bar->transform().SetLocalPosition({p.x, p.y + 20, 0});
  }
  ApplyDepthScale();
}
