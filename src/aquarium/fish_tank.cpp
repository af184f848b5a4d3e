/*
 * Keeps the map's fish in step with the map. The level map's notices drive it: a new range
 * rebuilds the fish and places them evenly, a move shifts the whole tank, and visibility and the
 * unlocked share add or remove hide reasons on the fish. Fish are kept in a list in map order and
 * in groups by unlock level, so a level clear can reveal its group and throw the rewards. Init
 * measures the space from the camera and then subscribes, so the camera has to be set before it.
 */
#include "aquarium/fish_tank.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"

namespace {

constexpr float kUnlockRewardDelay = 0.6f;

float Uniform(RandomGenerator& random, float min, float max) {
  return min + static_cast<float>(random.NextDouble()) * (max - min);
}

// Supplies the map's facts as functions that look the manager up when called, so they follow
// chapter changes and give an empty list or 0 once the manager is gone.
FishMapSide MapSideOf(engine::Ref<LevelMapManager> manager) {
  return FishMapSide{
      .chapterFish =
          [manager] {
            LevelMapManager* m = manager.Get();
            ChapterInfo* chapter = m ? m->GetChapterInfo() : nullptr;
            return chapter ? chapter->fishIdList : std::vector<int>{};
          },
      .halfScreenLength = [manager] { return manager ? manager->HalfScreenLength() : 0.f; },
      .lastLevel =
          [] {
            LevelMapLogic* logic = LevelMapLogic::Instance();
            return logic ? logic->LastLevel() : 0;
          },
  };
}

}  // namespace

FishTank::FishTank() = default;
FishTank::~FishTank() = default;

void FishTank::VisitFields(engine::Fields& fields) {
  fields.Value("fishUI", fishUI);
  fields.Value("pCamera", pCamera);
  fields.Value("_clickRadius", _clickRadius);
}

const engine::bt::TaskRegistry& FishTank::TreeTasks() {
  // Task types are code, the same for every run; the trees made from them are per tank.
  static const engine::bt::TaskRegistry registry = [] {
    engine::bt::TaskRegistry r = engine::bt::TaskRegistry::Builtins();
    // Trees are parsed against this registry, so the type of the fish variable has to be in it
    // beforehand.
    r.AddObjectType("SharedFish");
    return r;
  }();
  return registry;
}

// Returns null when the text is missing or does not parse; Fish::Init then builds no runner, and
// the rest of the tank works as usual.
std::shared_ptr<const engine::bt::TreeDefinition> FishTank::LoadTree(std::string_view resource) {
  std::optional<std::string> text = engine::Engine::Current().GetResources().LoadText(resource);
  if (!text) {
    engine::Log::Error("[FishTank] no fish tree " + std::string(resource) + ": fish hold still");
    return nullptr;
  }
  auto tree = engine::bt::TreeDefinition::Parse(*text, TreeTasks(), resource);
  if (!tree) engine::Log::Error("[FishTank] fish tree " + std::string(resource) + " refused: fish hold still");
  return tree;
}

// Delayed work runs on the host given at start-up, or on the tank itself if that host is unset or
// gone.
engine::Component* FishTank::RoutineHost() {
  engine::Component* host = routineHost_.Get();
  return host ? host : this;
}

// --- lifecycle ---------------------------------------------------------------------------------

void FishTank::Init(std::function<void(float)> setProgress) {
  InitSpace();
  Listen(LevelMapManager::Instance());
  if (setProgress) setProgress(1);
}

engine::Vector2 FishTank::ScreenSize() const {
  const engine::Camera* camera = pCamera.Get();
  // A portrait screen is assumed while there is no camera.
  if (!camera) return {1080, 1920};
  const engine::CameraView v = camera->View();
  return {v.screenWidth, v.screenHeight};
}

void FishTank::InitSpace() {
  const engine::Camera* camera = pCamera.Get();
  spaceHalfHeight = camera ? camera->OrthographicSize() : 9.6f;
  const engine::Vector2 screen = ScreenSize();
  const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  // The half width follows from the screen's shape: 9.6 high at 1080 by 1920 gives 5.4. A zero
  // height would divide by zero and gives 0.
  spaceHalfWidth = h > 0 ? spaceHalfHeight * static_cast<float>(w) / static_cast<float>(h) : 0.f;
  groundK = 2 * spaceHalfHeight / (zMax() - zMin());
}

// Drops the earlier subscriptions first, so a repeated call doesn't deliver a notice twice; a null
// manager just ends listening.
void FishTank::Listen(LevelMapManager* manager) {
  Unlisten();
  if (!manager) return;
  listened_ = manager;
  // Map functions that are already set are kept.
  if (!mapSide_.chapterFish) mapSide_ = MapSideOf(listened_);
  // The handlers hold a weak reference, so a notice after the tank's end does nothing.
  engine::Ref<FishTank> self(this);
  tokens_[0] = manager->OnMapMoved.Subscribe([self](engine::Vector3 v) { if (FishTank* t = self.Get()) t->OnMove(v); });
  tokens_[1] = manager->OnMapRangeChanged.Subscribe(
      [self](KivSDK::Range<float> r) { if (FishTank* t = self.Get()) t->OnUpdateRangeX(r); });
  tokens_[2] = manager->OnMapVisibleChanged.Subscribe([self](bool v) { if (FishTank* t = self.Get()) t->OnVisibleChanged(v); });
  tokens_[3] = manager->OnMapUnlockArea.Subscribe([self](float p) { if (FishTank* t = self.Get()) t->OnProportionChange(p); });
}

void FishTank::Unlisten() {
  // If the manager is already gone there is nothing to unsubscribe from.
  if (LevelMapManager* m = listened_.Get()) {
    m->OnMapMoved.Unsubscribe(tokens_[0]);
    m->OnMapRangeChanged.Unsubscribe(tokens_[1]);
    m->OnMapVisibleChanged.Unsubscribe(tokens_[2]);
    m->OnMapUnlockArea.Unsubscribe(tokens_[3]);
  }
  listened_.Reset();
}

void FishTank::OnDestroyed() {
  Unlisten();
  VComponentBase::OnDestroyed();
}

// --- map notices -------------------------------------------------------------------------------

void FishTank::OnMove(engine::Vector3 offset) {
  const engine::Vector3 p = transform().Position();
  // Takes x from the map and keeps the tank's own depth; y is held at 0.
  transform().SetPosition({offset.x, 0, p.z});
}

// Rebuilds the tank for a new map range. The tank is shown first, and the range is stored before
// CreateFish, which spaces the fish by it.
void FishTank::OnUpdateRangeX(KivSDK::Range<float> range) {
  OnVisibleChanged(true);
  ClearFish();
  rangeXOfZ0 = range;
  transform().SetPosition({-range.Max, 0, transform().Position().z});
  CreateFish();
}

void FishTank::OnVisibleChanged(bool visible) {
  // A repeated notice stops here, so OnQuit runs once per hiding.
  if (visible == gameObject().ActiveSelf()) return;
  SetFishActive(visible);
  if (!visible) OnQuit();
}

// Uses the Force reason rather than switching the fish directly, so a fish that is also hidden by
// its level or place stays hidden when the map returns.
void FishTank::SetFishActive(bool status) {
  gameObject().SetActive(status);
  for (const engine::Ref<Fish>& ref : fishes)
    if (Fish* fish = ref.Get()) {
      if (status) fish->RemoveHideReason(Fish::Force);
      else fish->AddHideReason(Fish::Force);
    }
}

void FishTank::SetFishDeactive() { SetFishActive(false); }

void FishTank::OnProportionChange(float p) {
  // The list order decides who shows: the share is compared with each fish's index divided by the
  // fish count.
  const size_t n = fishes.size();
  for (size_t i = 0; i < n; ++i) {
    Fish* fish = fishes[i].Get();
    if (!fish) continue;
    // In floats: with four fish and p = 0.5, fish 0, 1 and 2 show.
    if (static_cast<float>(i) / static_cast<float>(n) < p + 0.01f) fish->RemoveHideReason(Fish::Pos);
    else fish->AddHideReason(Fish::Pos);
  }
}

// --- fish --------------------------------------------------------------------------------------

void FishTank::ClearFish() {
  for (const engine::Ref<Fish>& ref : fishes)
    if (Fish* fish = ref.Get()) engine::Destroy(&fish->gameObject());
  // Both lists go together, since they refer to the same fish.
  fishes.clear();
  fishGroup.clear();
}

// Loads the chapter's fish in list order. Without a chapter or fish ids the tank stays empty.
void FishTank::CreateFish() {
  const std::vector<int> ids = mapSide_.chapterFish ? mapSide_.chapterFish() : std::vector<int>{};
  const int count = static_cast<int>(ids.size());
  if (count <= 0) return;
  const float a = mapSide_.halfScreenLength ? mapSide_.halfScreenLength() : 0.f;
  const int lastLevel = mapSide_.lastLevel ? mapSide_.lastLevel() : 0;
  const KivSDK::Range<float> range = rangeXOfZ0;
  for (int i = 1; i <= count; ++i) {
    Fish* fish = LoadFish(ids[i - 1]);
    if (!fish) continue;  // logged; the others keep their places
    // Spreads the fish evenly between -Min - a and Max + a, with a gap at both ends. For a = 5,
    // Min = 10, Max = 20 and three fish, the step is 40 / 4 = 10 and the places are -5, 5 and 15.
    const float x = (2 * a + range.Max + range.Min) / static_cast<float>(count + 1) * static_cast<float>(i) - range.Min - a;
    fish->Init(this, {x, 0, FishDepth()});
    // A fish without a row counts as level 0.
    const int unlockLevel = fish->entry ? fish->entry->UnlockLevel : 0;
    // The Level reason stays until UnlockFishByLevel removes it or the fish are rebuilt.
    if (lastLevel < unlockLevel) fish->AddHideReason(Fish::Level);
    fishes.emplace_back(fish);
    fishGroup[unlockLevel].emplace_back(fish);
  }
}

Fish* FishTank::LoadFish(int id) {
  VTableFish::EntryPtr row = VTableManager::Instance().GetFishByID(id);
  if (!row) {
    engine::Log::Error("[FishTank] no fish row " + std::to_string(id));
    return nullptr;
  }
  Fish* fish = LoadFish(row->FishResource);
  // The row is attached here, before Init, so CreateFish can read the unlock level from it.
  if (fish) fish->SetEntry(std::move(row));
  return fish;
}

Fish* FishTank::LoadFish(std::string_view path) {
  engine::Resources& resources = engine::Engine::Current().GetResources();
  engine::GameObject* object = resources.HasPrefab(path) ? resources.Instantiate(path, &gameObject()) : nullptr;
  Fish* fish = object ? object->GetComponent<Fish>() : nullptr;
  if (!fish) {
    // A prefab without a Fish component is removed again, so no stray object stays under the tank.
    if (object) engine::Destroy(object);
    engine::Log::Error("cannot load fish:" + std::string(path));
    return nullptr;
  }
  return fish;
}

// --- taps, unlocks and orders ------------------------------------------------------------------

void FishTank::OnClick(engine::Vector2 screen) {
  const engine::Camera* camera = pCamera.Get();
  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  // Fish positions are tank-local, so the tap has to be brought into the same space before
  // measuring.
  const engine::Vector3 local = transform().InverseTransformPoint(world);
  // The copy: a fish's answer may change the list.
  const std::vector<engine::Ref<Fish>> shown = fishes;
  for (const engine::Ref<Fish>& ref : shown) {
    Fish* fish = ref.Get();
    if (!fish || !fish->gameObject().ActiveInHierarchy()) continue;
    const engine::Vector3 p = fish->Position();
    // Depth is left out of the distance. Several fish can be in reach of one tap, and they all get
    // it.
    if (engine::Vector2::Distance(p.XY(), local.XY()) < _clickRadius) fish->OnAroundClicked({local.x, local.y, p.z});
  }
}

void FishTank::UnlockFishByLevel(int level, std::function<void()> callback) {
  auto group = fishGroup.find(level);
  // No fish belongs to this level, so the callback runs at once instead of after the show's time.
  if (group == fishGroup.end()) {
    if (callback) callback();
    return;
  }
  VEventManager::Instance()->Send(LevelMapEvents::UnlockFish::Create());
  // The group is copied so the loop doesn't depend on the map while the fish react.
  const std::vector<engine::Ref<Fish>> members = group->second;
  for (size_t i = 0; i < members.size(); ++i) {
    Fish* fish = members[i].Get();
    if (!fish) continue;
    // Must come before the check below: a fish held by the Level reason alone becomes active here
    // and can play its show.
    fish->RemoveHideReason(Fish::Level);
    if (i == 0 && !fish->gameObject().ActiveSelf()) {
      // Still hidden (beyond the share, or the map is hidden): no show, but what the clear earned is paid.
      engine::Log::Info("[FishTank] fish " + std::to_string(fish->entry ? fish->entry->Id : 0) + " of level " +
                        std::to_string(level) + " stays hidden: its unlock rewards are granted without the show");
      QueueUnlockRewards(fish->entry, fish->Position());
    }
    fish->PlayUnlockByLevelAnim(static_cast<int>(i));
  }
  // The callback waits a fixed time, whether or not a fish could play its show.
  ComponentUtilExt::Delay(RoutineHost(), kUnlockShowSeconds, std::move(callback));
}

void FishTank::SetCanClick(bool status) {
  if (status == canClick_) return;
  canClick_ = status;
  for (const engine::Ref<Fish>& ref : fishes)
    if (Fish* fish = ref.Get()) fish->CanClick = status;
}

void FishTank::ForceBackflipAll() {
  for (const engine::Ref<Fish>& ref : fishes)
    if (Fish* fish = ref.Get(); fish && fish->gameObject().ActiveSelf()) fish->ForceBackflip();
}

// Throws a row's rewards after a short delay. The row and position are captured, so the fish
// itself need not last that long.
void FishTank::QueueUnlockRewards(VTableFish::EntryPtr row, engine::Vector3 localPos) {
  if (!row) return;
  engine::Ref<FishTank> self(this);
  // Hosted where it outlives a tank hidden in the meantime: the rewards are never dropped.
  ComponentUtilExt::Delay(RoutineHost(), kUnlockRewardDelay, [self, row, localPos] {
    FishTank* tank = self.Get();
    if (!tank) return;
    for (int i = 0; i < VTableFishEntry::FishUnlockRewardCount; ++i) {
      // A count of 0 is an empty slot and is passed over quietly; a negative one goes on to
      // ThrowReward, which logs and skips it.
      const int count = row->GetFishUnlockNumByIndex(i);
      if (count != 0) tank->ThrowReward(row->GetFishUnlockRewardByIndex(i), count, localPos, "unlock_fish");
    }
  });
}

void FishTank::ThrowReward(const std::string& itemId, int count, engine::Vector3 localPos, const std::string& reason) {
  if (count <= 0) {
    engine::Log::Error("[FishTank] reward " + itemId + " x" + std::to_string(count) + " is no reward: skipped");
    return;
  }
  GameEvents::IconFlyAnim::Param param;
  param.count = count;
  // Converted at the moment of throwing, so the icon starts from where the tank is now, even if
  // the map moved during the delay.
  param.originWorldPosition = transform().TransformPoint(localPos);
  param.flyType = itemId;
  param.reason = reason;
  param.isItem = true;
  param.modifyItemCount = true;
  VEventManager::Instance()->Send(GameEvents::IconFlyAnim::Create(std::move(param)));
}

// --- space -------------------------------------------------------------------------------------

engine::Vector3 FishTank::CalcRandomPosition(engine::Vector3 origin) {
  // Draws a point inside an ellipsoid around the origin's x and y, using a radius and two angles.
  // The depth is centred on FishDepth() + 5 whatever the origin's z. With a half width of 5.4, the
  // full radius along x lies 8.1 from the origin. The radius is drawn evenly, so points gather
  // near the centre.
  RandomGenerator& random = random_.Get();
  const float r = Uniform(random, 0, 1);
  const float theta = Uniform(random, 0, engine::math::kPi);
  const float phi = Uniform(random, 0, 2 * engine::math::kPi);
  return {origin.x + r * std::sin(theta) * std::cos(phi) * spaceHalfWidth * 1.5f,
          origin.y + r * std::sin(theta) * std::sin(phi) * spaceHalfHeight * 0.6f,
          FishDepth() + 5 + r * std::cos(theta) * (zMax() - zMin()) / 2};
}

// Picks a spot near the middle of the view for the unlock show, keeping the fish's depth. With
// half sizes 5.4 and 9.6, x falls within 2.7 of the centre and y between -2.4 and 0.96.
// Subtracting the tank's position turns the spot into tank space, so it stays in view however far
// the map has scrolled.
engine::Vector3 FishTank::RandomScreenMidPos(engine::Vector3 bornPos) {
  RandomGenerator& random = random_.Get();
  const float u = Uniform(random, -1, 1), v = Uniform(random, -0.5f, 0.2f);
  const engine::Vector3 tank = transform().Position();
  return {spaceHalfWidth * 0.5f * u - tank.x, spaceHalfHeight * 0.5f * v - tank.y, bornPos.z};
}
