/*
 * Runs the chapter map scene between the rest of the game and LevelMap. Init picks a chapter for
 * the player's level and SetChapter starts a routine that builds it, or refreshes it when it is
 * already shown; Finish then releases the waiting callbacks. One handle and two callback lists
 * describe the load in progress, and they change together. Positions share one measure: MapX is
 * the chapter object's x, P(level) is the x that centres that level, and their difference says how
 * far the level lies from the screen centre. Later calls scroll, play animations or unlock
 * decorations on the loaded map.
 */
#include "levelmap/map/level_map_manager.h"

#include "foundation/ports/intro_types.h"
#include "ui/intro/intro_scene_highlight.h"

#include <charconv>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "foundation/core/game_event_component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/input.h"
#include "engine/world/box_collider_2d.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/routine_manager.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/format.h"
#include "gamedata/assets/remote_asset_manager.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_group_item.h"
#include "levelmap/map/map_components.h"
#include "levelmap/map/map_lines.h"
#include "levelmap/map/map_unlock_object.h"
#include "levelmap/map/ripple_water.h"

namespace {

// Without a user record the player counts as level 1, so chapter choice and focusing still have a
// level to work with.
int PlayerLevel() {
  UserData* record = LevelMapContext::Instance()->record;
  return record ? record->Level() : 1;
}

}  // namespace

void MapResources::VisitFields(engine::Fields& fields) {
  fields.Value("decoReward", decoReward);
  fields.Value("decoEffect", decoEffect);
}

void LevelMapManager::VisitFields(engine::Fields& fields) {
  fields.Value("BgCamera", BgCamera);
  fields.Value("ScrollView", ScrollView);
  fields.Value("ResouceFinder", ResouceFinder);
  fields.Value("RippleEffect", RippleEffect);
}

void LevelMapManager::OnCreated() { LevelMapContext::Instance()->scene = this; }

// The context is cleared only while it still points at this object, so destroying an old manager
// does not unregister a newer one.
void LevelMapManager::OnDestroyed() {
  if (LevelMapContext* context = LevelMapContext::Instance(); context && context->scene == this) context->scene = nullptr;
  Singleton::OnDestroyed();
}

// Returns null, after logging, both when the scene cannot be instantiated and when its root has no
// LevelMapManager, so callers have to check the result.
LevelMapManager* LevelMapManager::LoadScene() {
  RegisterLevelMapComponents();
  engine::GameObject* root = engine::Engine::Current().GetResources().Instantiate(kSceneName);
  LevelMapManager* manager = root ? root->GetComponent<LevelMapManager>() : nullptr;
  if (!manager) engine::Log::Error(std::string("[LevelMapManager] the map scene does not load: ") + kSceneName);
  return manager;
}

// Looks for the map on this object first, then among its children, inactive ones included. Once it
// is found, later calls return at once, so Init and SetChapter can both call this without hooking
// the scroll twice.
void LevelMapManager::TakeMap() {
  if (levelMap.Get()) return;
  LevelMap* map = gameObject().GetComponent<LevelMap>();
  if (!map) map = gameObject().GetComponentInChildren<LevelMap>(true);
  levelMap = map;
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) {
    engine::Ref<LevelMapManager> self(this);
    // The callback holds a Ref and looks the manager up on each scroll, so a scroll event after
    // the manager is gone does nothing.
    scroll->OnScroll = [self](engine::Vector3 p) {
      if (LevelMapManager* me = self.Get()) me->OnScrolled(p);
    };
  }
}

// Starts the first load. A remote chapter whose bundle is not on the device is swapped for chapter
// 1 before loading, with a message to the player. A null target still goes to SetChapter, where it
// ends as a failed load and reaches AfterInitLoad like any other.
void LevelMapManager::Init(std::function<void()> onFinish, std::function<void(float)> onProgress) {
  engine::Log::Info("[LevelMapManager] Init LevelMapManager");
  TakeMap();
  LevelMapLogic* logic = LevelMapLogic::Instance();
  ChapterInfo* target = logic ? logic->GetAvailableChapterByLvId(PlayerLevel()) : nullptr;
  if (target && target->IsOta) {
    RemoteAssetManager* remote = RemoteAssetManager::Instance();
    if (!remote || !remote->IsBundleDownloaded(target->ResPath)) {
      engine::Log::Info("[LevelMapManager] Remote asset is not downloaded:" + target->ResPath);
      target = logic->GetChapInfoByChapId(1);
      GetEventComp()->Send(GameEvents::PromptShowText::Create(kChapterNotDownloaded));
    }
  }
  // Both callbacks are kept as members because AfterInitLoad may start a second load for chapter
  // 1; the progress callback is handed over as a copy so that it can be used again.
  initFinish_ = std::move(onFinish);
  initProgress_ = std::move(onProgress);
  engine::Ref<LevelMapManager> self(this);
  SetChapter(target, [self] {
    if (LevelMapManager* me = self.Get()) me->AfterInitLoad();
  }, initProgress_);
}

// Ends Init once the load has reported back. It either retries with chapter 1, gives up with an
// empty map, or places the view and publishes the unlocked share. The caller's finish callback
// runs in the last two cases, and after a retry only when that second load is done.
void LevelMapManager::AfterInitLoad() {
  auto finish = [this] {
    // The callback is moved out of the member before it runs, so it is called once and may itself
    // start another Init.
    std::function<void()> f = std::move(initFinish_);
    initFinish_ = nullptr;
    if (f) f();
  };
  if (lastLoadFailed) {
    // A chapter whose map cannot be built is replaced by chapter 1, like one not downloaded; a chapter 1
    // that fails ends the load with its error.
    LevelMapLogic* logic = LevelMapLogic::Instance();
    ChapterInfo* first = logic ? logic->GetChapInfoByChapId(1) : nullptr;
    // SetChapter has already stored the chapter that failed, so this test is false when chapter 1
    // itself failed, which keeps the retry from repeating forever.
    if (first && chapter != first) {
      engine::Log::Error("[LevelMapManager] chapter map not loaded, chapter 1 instead: " +
                         (chapter ? chapter->ResPath : std::string("null")));
      GetEventComp()->Send(GameEvents::PromptShowText::Create(kChapterNotDownloaded));
      engine::Ref<LevelMapManager> self(this);
      SetChapter(first, [self] {
        if (LevelMapManager* me = self.Get()) me->AfterInitLoad();
      }, initProgress_);
      return;
    }
    engine::Log::Error("[LevelMapManager] chapter 1 map not loaded; the map stays empty");
    return finish();
  }
  const int L = PlayerLevel();
  LevelMapLogic* logic = LevelMapLogic::Instance();
  std::unique_ptr<GroupInfo> last = logic ? logic->GetGroupInfoByLevel(logic->LastLevel()) : nullptr;
  std::unique_ptr<GroupInfo> current = logic ? logic->GetGroupInfoByLevel(L) : nullptr;
  // The player has entered a later group than the one last recorded, so the view opens halfway
  // between the old place and the new one. That span runs from the chest's entry level to the
  // chest if level L - 1 has a reward chest, otherwise from the end of the last group to L.
  if (last && current && last->Id < current->Id) {
    const LevelInfo* chest = logic->GetRewardLevelInfo(L - 1);
    if (chest && chest->entry) FocusToCenterPos(chest->entry->BeginLevel, chest->LevelId, true);
    else FocusToCenterPos(last->EndLevel(), L, true);
  } else {
    FocusLevel(L, true, nullptr);
  }
  RefreshUnlockArea(L);
  finish();
}

// Starts a full load or a refresh, and at most one runs at a time. A request for the chapter
// already loading joins it; one for another chapter stops the running load, whose callbacks are
// dropped without being called. A null chapter is accepted and ends as a failed load.
void LevelMapManager::SetChapter(ChapterInfo* next, std::function<void()> onFinish,
                                 std::function<void(float)> onProgress) {
  TakeMap();
  engine::Log::Info(Format("[LevelMapManager] SetChapter this.chapter :{0},new chapter:{1}",
                                   chapter ? std::to_string(chapter->Id()) : std::string("null"),
                                   next ? std::to_string(next->Id()) : std::string("null")));
  if (handle.IsRunning()) {
    if (chapter && next && chapter->Id() == next->Id()) {
      engine::Log::Warning("[LevelMapManager] is loading the target chapter now ,duplicate loading request!");
      // Joins the running load, so a caller waiting for it is not left hanging.
      if (onFinish) finishCallbacks.push_back(std::move(onFinish));
      if (onProgress) progressCallbacks.push_back(std::move(onProgress));
      return;
    }
    engine::Log::Warning("[LevelMapManager] stop the running load for another chapter");
    handle.Stop();
    handle = {};
  }
  finishCallbacks.clear();
  progressCallbacks.clear();
  if (onFinish) finishCallbacks.push_back(std::move(onFinish));
  if (onProgress) progressCallbacks.push_back(std::move(onProgress));
  // HasChapter is part of the test because a failed load leaves the chapter set with nothing
  // built; asking for it again must then load it in full, not refresh it.
  const bool same = chapter && next && chapter->Id() == next->Id() && levelMap.Get() && levelMap.Get()->HasChapter();
  if (same) {
    handle = StartRoutine(DoRefreshMap());
  } else {
    chapter = next;
    handle = StartRoutine(DoAsyncLoad(next));
  }
}

// A progress callback must not call SetChapter, which changes the list being walked here.
void LevelMapManager::Report(float progress) {
  for (const auto& p : progressCallbacks) p(progress);
}

// Common end of loads and refreshes, successful or not. The result is stored first because
// AfterInitLoad reads it from its callback, and progress reaches 1 even on failure so that a
// loading display can complete.
void LevelMapManager::Finish(bool ok) {
  lastLoadFailed = !ok;
  Report(1);
  // The handle is reset and the lists are emptied before any callback runs, since a callback may
  // call SetChapter, as AfterInitLoad does. Otherwise the new request would meet the old load as
  // still running, or its callbacks would be cleared with the old ones.
  handle = {};
  std::vector<std::function<void()>> callbacks = std::move(finishCallbacks);
  finishCallbacks.clear();
  progressCallbacks.clear();
  for (const auto& f : callbacks) f();
}

// Builds the chapter in order: template, lines, scroll area and range, level points, decorations.
// Dragging is off from the start and comes back only after the decorations are done. Progress is
// reported as 0, then 0.8 once the chapter object exists, then 1 from Finish.
engine::Routine LevelMapManager::DoAsyncLoad(ChapterInfo* next) {
  engine::Log::Info("[LevelMapManager]DoAsyncLoad !");
  engine::Ref<LevelMapManager> self(this);
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->EnableDragging = false;
  Report(0);
  LevelMap* map = levelMap.Get();
  if (!map || !next) {
    engine::Log::Error("[LevelMapManager] no map component or no chapter to load");
    Finish(false);
    co_return;
  }
  engine::Ref<LevelMap> heldMap(map);
  co_await map->Load(next, nullptr);
  LevelMapManager* me = self.Get();
  map = heldMap.Get();
  // The manager or the map may be destroyed while the routine waits, so both are looked up again
  // from their Refs before use.
  if (!me || !map) co_return;
  if (!map->HasChapter()) {
    me->Finish(false);
    co_return;
  }
  me->Report(0.8f);
  // The lines belong to the new chapter object, so they can be found only after Load, and they are
  // handed to the map before InitLevels runs.
  me->InitLine();
  if (engine::ScrollRect2D* scroll = me->ScrollView.Get()) scroll->Init(&map->Chapter()->transform(), me->BgCamera.Get());
  me->CalculateMapSize();
  co_await map->InitLevels();
  me = self.Get();
  map = heldMap.Get();
  if (!me || !map) co_return;
  co_await map->InitDecorations();
  if (engine::ScrollRect2D* scroll = me->ScrollView.Get()) scroll->EnableDragging = true;
  me->Finish(true);
}

// Updates points and decorations of the chapter already built, without touching lines, scroll area
// or range. Progress callbacks hear only the final 1 from Finish.
engine::Routine LevelMapManager::DoRefreshMap() {
  engine::Log::Info("[LevelMapManager]DoRefreshMap !");
  engine::Ref<LevelMapManager> self(this);
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->EnableDragging = false;
  engine::Ref<LevelMap> heldMap(levelMap.Get());
  if (LevelMap* map = heldMap.Get()) co_await map->RefreshLevelsAsync();
  if (LevelMap* map = heldMap.Get()) co_await map->RefreshDecorations();
  LevelMapManager* me = self.Get();
  if (!me) co_return;
  if (engine::ScrollRect2D* scroll = me->ScrollView.Get()) scroll->EnableDragging = true;
  me->Finish(true);
}

// Finds the chapter's lines, indexes them by object name and gives each one an empty clip range to
// start from. If two lines share a name, the later one in the list takes the entry. A chapter
// without MapLines is logged and the load goes on.
void LevelMapManager::InitLine() {
  LevelMap* map = levelMap.Get();
  engine::GameObject* chapterObject = map ? map->Chapter() : nullptr;
  // Searched in the new chapter object: the previous one may still wait for the end of the frame.
  MapLines* lines = chapterObject ? chapterObject->GetComponentInChildren<MapLines>(true) : nullptr;
  mapLines = lines;
  map->SetLines(lines);
  if (!lines) {
    engine::Log::Error("[LevelMapManager] the chapter map has no MapLines");
    return;
  }
  lines->stringToLines.clear();
  for (const engine::Ref<MapEditTool>& entry : lines->lines) {
    MapEditTool* line = entry.Get();
    if (!line) continue;
    lines->stringToLines[line->gameObject().Name()] = line;
    if (engine::SplineRenderer* r = line->GetRenderer()) r->SetClipRange(0, 0);
  }
}

float LevelMapManager::HalfSceenHight() const {
  const engine::Camera* camera = BgCamera.Get();
  return camera ? camera->OrthographicSize() : 9.6f;
}

// Half the visible width in world units: the camera's half height times the screen's aspect ratio.
// A half height of 9.6 on a 1080 by 1920 screen gives 9.6 * 1080 / 1920 = 5.4, the value used when
// there is no camera. A screen height of 0 gives 0 and avoids the division.
float LevelMapManager::HalfScreenLength() const {
  const engine::Camera* camera = BgCamera.Get();
  if (!camera) return 5.4f;
  engine::CameraView v = camera->View();
  return v.screenHeight > 0 ? camera->OrthographicSize() * v.screenWidth / v.screenHeight : 0.f;
}

// Publishes how far the map reaches beyond the screen on each side of its origin. With the origin
// at 0, bounds from -20 to 30 and a half width of 5.4, the range is 14.6 to 24.6. Both numbers are
// distances, so the first is not a negative coordinate.
void LevelMapManager::CalculateMapSize() {
  LevelMap* map = levelMap.Get();
  if (!map) return;
  const float W = HalfScreenLength(), M = map->transform().Position().x;
  const engine::Rect B = map->Bounds();
  const float min = M - B.xMin() - W, max = B.xMax() - M - W;
  engine::Log::Info(Format("Map Range:{0}-{1}", min, max));
  OnMapRangeChanged.Raise(KivSDK::Range<float>(min, max));
}

// The chapter object's transform is the one the scroll view moves, so its local position is the
// current scroll position. It is null until a chapter is built.
engine::Transform* LevelMapManager::MapTrans() const {
  LevelMap* map = levelMap.Get();
  engine::GameObject* c = map ? map->Chapter() : nullptr;
  return c ? &c->transform() : nullptr;
}

float LevelMapManager::MapX() const {
  engine::Transform* t = MapTrans();
  return t ? t->LocalPosition().x : 0.f;
}

engine::Vector3 LevelMapManager::ContentPosition() const {
  engine::Transform* t = MapTrans();
  return t ? t->LocalPosition() : engine::Vector3{};
}

// Gives NaN when there is no map. Callers test for it with isnan, because any ordering comparison
// with NaN is false and would quietly pick a branch.
float LevelMapManager::P(int level) const {
  LevelMap* map = levelMap.Get();
  return map ? map->GetItemPointCenterPosition(level) : std::nanf("");
}

// Dragging is part of the test because the load routines switch it off at their start and on again
// just before they finish successfully; after a failed load this therefore stays false.
bool LevelMapManager::LoadComplete() const {
  const engine::ScrollRect2D* scroll = ScrollView.Get();
  return scroll && scroll->EnableDragging && !handle.IsRunning();
}

// Listeners get the new position, and the ripple root is set to the same position so that ripples
// stay in place on the moving map.
void LevelMapManager::OnScrolled(engine::Vector3 position) {
  OnMapMoved.Raise(position);
  if (RippleWaterNormal* ripple = RippleEffect.Get())
    if (NormalMapRenderer* r = ripple->NormalMapRenderer_())
      if (engine::Transform* root = r->RippleRoot.Get()) root->SetLocalPosition(position);
}

// Listeners are told only of real changes: asking for the state the map already has raises
// nothing.
void LevelMapManager::SetVisible(bool v) {
  LevelMap* map = levelMap.Get();
  if (!map) return;
  engine::GameObject& root = map->gameObject();
  if (root.ActiveSelf() == v) return;
  root.SetActive(v);
  OnMapVisibleChanged.Raise(v);
}

// Level 0 stands for the whole map; any other number refreshes that one level without animation.
void LevelMapManager::Refresh(int levelId) {
  LevelMap* map = levelMap.Get();
  if (!map) return;
  if (levelId == 0) map->RefreshLevels();
  else map->RefreshLevel(levelId, false);
}

// Runs outside the load handle, so it neither blocks dragging nor makes LoadComplete false.
void LevelMapManager::RefreshDecorations() {
  if (LevelMap* map = levelMap.Get()) RoutineExtensions::Execute(map->RefreshDecorations());
}

// Scrolls the level to the screen centre by moving the content to x = P(level), keeping y and z.
// The callback is called on the early exits too.
void LevelMapManager::FocusLevel(int level, bool immediately, std::function<void()> onFinish) {
  if (!levelMap.Get()) {
    engine::Log::Info("[LevelMapManager] FocusLevel: levelMap == null");
    if (onFinish) onFinish();
    return;
  }
  const float p = P(level);
  if (std::isnan(p)) {
    // The caller still hears back, or a waiting return to the map would hang.
    engine::Log::Error("[LevelMapManager] FocusLevel: GetFocusPosition error centerPos is null");
    if (onFinish) onFinish();
    return;
  }
  const engine::Vector3 c = ContentPosition();
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->ScrollTo({p, c.y, c.z}, immediately);
  if (immediately || !ScrollView.Get()) {
    if (onFinish) onFinish();
    return;
  }
  // An animated scroll gives no end signal here, so the callback is timed: the scroll's tween time
  // plus 0.3 seconds.
  ComponentUtilExt::Delay(this, ScrollView.Get()->TweenTime() + 0.3f, std::move(onFinish));
}

// Focuses the level that stands for the player in the shown chapter, which GetCurrentLevel limits
// to that chapter's range, so it also works while another chapter is on view.
void LevelMapManager::FocusCurrentLevel(bool immediately, std::function<void()> onFinish) {
  if (!chapter) {
    engine::Log::Info("[LevelMapManager] FocusCurrentLevel: chapter not load!");
    if (onFinish) onFinish();
    return;
  }
  if (!levelMap.Get()) {
    engine::Log::Info("[LevelMapManager] FocusCurrentLevel: levelMap == null");
    if (onFinish) onFinish();
    return;
  }
  const float p = P(GetCurrentLevel());
  if (std::isnan(p)) {
    engine::Log::Error("GetFocusPosition error centerPos is null");
    if (onFinish) onFinish();
    return;
  }
  FocusLevel(GetCurrentLevel(), immediately, std::move(onFinish));
}

// Centres the view on the midpoint of two levels: positions -4 and -10 scroll to -7. If either
// level has no point on this map, the view stays where it is.
void LevelMapManager::FocusToCenterPos(int startLevel, int endLevel, bool immediately) {
  if (!levelMap.Get()) {
    engine::Log::Info("[LevelMapManager] FocusToCenterPos: levelMap == null");
    return;
  }
  const float a = P(startLevel), b = P(endLevel);
  if (std::isnan(a) || std::isnan(b)) {
    engine::Log::Error("[LevelMapManager] FocusToCenterPos:GetFocusPosition error centerPos is null");
    return;
  }
  const engine::Vector3 c = ContentPosition();
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->ScrollTo({(a + b) * 0.5f, c.y, c.z}, immediately);
}

// Limits the player's level to the shown chapter. If that chapter spans levels 21 to 40, a player
// in an earlier chapter gives 21 and one in a later chapter gives 40. The last check covers a
// player whose level is past the end of the chapter available to them: level 41 gives 40.
int LevelMapManager::GetCurrentLevel() const {
  const int L = PlayerLevel();
  LevelMapLogic* logic = LevelMapLogic::Instance();
  const ChapterInfo* C = logic ? logic->GetAvailableChapterByLvId(L) : nullptr;
  const ChapterInfo* D = chapter;
  if (!D || !C) return L;
  if (D->Id() < C->Id()) return D->EndLevel();
  if (D->Id() > C->Id()) return D->StartLevel();
  return L <= D->EndLevel() ? L : D->EndLevel();
}

// The result is in screen coordinates and so holds only until the map next scrolls. It is empty
// without a start point or a camera.
std::optional<engine::Vector3> LevelMapManager::GetStartPosition() const {
  LevelMap* map = levelMap.Get();
  engine::Transform* t = map ? map->StartPoint() : nullptr;
  const engine::Camera* camera = BgCamera.Get();
  if (!t || !camera) return std::nullopt;
  return camera->WorldToScreenPoint(t->Position());
}

std::optional<engine::Vector3> LevelMapManager::GetEndPosition() const {
  LevelMap* map = levelMap.Get();
  engine::Transform* t = map ? map->EndPoint() : nullptr;
  const engine::Camera* camera = BgCamera.Get();
  if (!t || !camera) return std::nullopt;
  return camera->WorldToScreenPoint(t->Position());
}

// Returns 0 when the player's level is on screen, otherwise a signed distance. A point at local x
// 20 has P = -20; with the map at x = -10 the result is 10, so the level lies to the right. If the
// level has no point on this map, the difference of chapter ids is returned instead, and there too
// a positive sign means further on.
float LevelMapManager::IsCurrentLevelInSceen() const {
  const int L = PlayerLevel();
  const float p = P(L);
  if (std::isnan(p)) {
    LevelMapLogic* logic = LevelMapLogic::Instance();
    const ChapterInfo* available = logic ? logic->GetAvailableChapterByLvId(L) : nullptr;
    return static_cast<float>((available ? available->Id() : 0) - (chapter ? chapter->Id() : 0));
  }
  const float d = MapX() - p;
  return std::fabs(d) < HalfScreenLength() ? 0.f : d;
}

// False only when the view has gone past the player's level by more than 1.3 half screens: with a
// half width of 5.4, when the difference is below -7.02. A level without a point on this map
// counts as inside.
bool LevelMapManager::IsWithinUnlockArea() const {
  const float p = P(PlayerLevel());
  if (std::isnan(p)) return true;
  return !(MapX() - p < -1.3f * HalfScreenLength());
}

// Picks the unlocked, talkable decoration nearest to the screen centre and within half a screen of
// it; on equal distance the first in the list wins. The winner's signed offset from the centre is
// stored in its TempOffset, so the call changes that object although the method is const.
MapUnlockObject* LevelMapManager::FindTalkDecosInScreen() const {
  LevelMap* map = levelMap.Get();
  if (!map) return nullptr;
  const float X = MapX(), W = HalfScreenLength();
  MapUnlockObject* best = nullptr;
  float bestD = 0;
  for (MapUnlockObject* deco : map->GetUnlockObjects()) {
    if (!deco->Info || !deco->Info->IsUnlock() || !deco->Info->CanTalk()) continue;
    const float d = std::fabs(X - map->GetObjectCenterPosition(deco->transform()));
    if (d < W && (!best || d < bestD)) best = deco, bestD = d;
  }
  if (best) best->TempOffset = X - map->GetObjectCenterPosition(best->transform());
  return best;
}

float LevelMapManager::GetObjectDistanceToScreenCenter(const engine::Transform& trans) const {
  LevelMap* map = levelMap.Get();
  return map ? MapX() - map->GetObjectCenterPosition(trans) : 0.f;
}

engine::Vector3 LevelMapManager::GetDistanceFromScreenCenter(const engine::Transform& trans) const {
  LevelMap* map = levelMap.Get();
  return map ? map->GetInversePosition(trans) - ContentPosition() : engine::Vector3{};
}

engine::Transform* LevelMapManager::GetLevelTransform(int level) const {
  LevelMap* map = levelMap.Get();
  return map ? map->GetItemTransform(level) : nullptr;
}

// Publishes the unlocked part of the map as a share of its width, reaching five sixths of a half
// screen past the level's point. With a half width of 5.4 and P = -20 that is 4.5 + 20 = 24.5, and
// a map 49 wide gives 0.5. The share is not clamped, so listeners may receive more than 1.
void LevelMapManager::RefreshUnlockArea(int level) {
  const float p = P(level);
  if (std::isnan(p)) {
    // The level is not on this map: if it comes before the chapter nothing is unlocked, otherwise
    // the whole map is.
    OnMapUnlockArea.Raise(chapter && level < chapter->StartLevel() ? 0.f : 1.f);
    return;
  }
  const float A = HalfScreenLength() * 5 / 6 - p;
  const float width = levelMap.Get() ? levelMap.Get()->Bounds().width : 0.f;
  // A map without bounds has no share to speak of: nothing of it counts as unlocked.
  const float progress = width > 0 ? A / width : 0.f;
  OnMapUnlockArea.Raise(progress);
  engine::Log::Info(Format("new level pos:{0},levelmap size.x:{1},progress:{2}", A, width, progress));
}


// Common path of the map animations. Without a map the callback is called at once, so a caller
// waiting for the animation goes on. The routine is created before this returns, so the function
// passed in need not outlive the call.
void LevelMapManager::RunOnMap(const std::function<engine::Routine(LevelMap&)>& routine, std::function<void()> onFinish) {
  LevelMap* map = levelMap.Get();
  if (!map) {
    if (onFinish) onFinish();
    return;
  }
  RoutineExtensions::Execute(routine(*map), std::move(onFinish));
}

void LevelMapManager::MoveToLevel(int level, std::function<void()> onFinish) {
  RunOnMap([=](LevelMap& m) { return m.MoveToTargetLevel(level); }, std::move(onFinish));
}

void LevelMapManager::FinishCurrentLevel(int level, std::function<void()> onFinish) {
  RunOnMap([=](LevelMap& m) { return m.FinishLevel(level); }, std::move(onFinish));
}

void LevelMapManager::FinishCurrentLevel(int level, int leftStar, std::function<void()> onFinish) {
  RunOnMap([=](LevelMap& m) { return m.FinishLevelGroup(level, leftStar); }, std::move(onFinish));
}

void LevelMapManager::IncreasePath(int level, std::function<void()> onFinish) {
  RunOnMap([=](LevelMap& m) { return m.IncreasePath(level); }, std::move(onFinish));
}

void LevelMapManager::SetToLevel(int level) {
  if (LevelMap* map = levelMap.Get()) map->SetToTargetLevel(level);
}

void LevelMapManager::RefreshWithAnimation(int levelId) {
  if (LevelMap* map = levelMap.Get()) map->RefreshLevel(levelId, true);
}

const engine::GameObject* LevelMapManager::DecoRewardTemplate() const {
  const MapResources* resources = ResouceFinder.Get();
  return resources ? resources->decoReward.Get() : nullptr;
}

void LevelMapManager::HideCurrentCursor() {
  if (LevelMap* map = levelMap.Get()) map->HideCurrentCursor();
}

void LevelMapManager::CheckUnlock(int level, std::function<void(bool)> onFinish) {
  RoutineExtensions::Execute(TryToUnlock(level, std::move(onFinish)));
}

void LevelMapManager::AutoTakeDecoUnlockReward(int level, std::function<void()> onFinish) {
  RoutineExtensions::Execute(TryToTakeDecoReward(level), std::move(onFinish));
}

// Plays the unlock effects of a level's decorations side by side and unlocks its fish, then waits
// for all of them. The result passed on is true whenever the level has a decoration list, even if
// none of its objects is on the map; fish alone give false.
engine::Routine LevelMapManager::TryToUnlock(int newLevel, std::function<void(bool)> onFinish) {
  engine::Ref<LevelMapManager> self(this);
  LevelMapLogic* logic = LevelMapLogic::Instance();
  const std::vector<DecorationInfo*>* decorations = logic ? logic->GetDecorationByLevel(newLevel) : nullptr;
  const std::vector<FishInfo*>* fishes = logic ? logic->GetFishInfoByLevel(newLevel) : nullptr;
  // Counts effects still pending. It is shared because the callbacks may outlast this routine's
  // frame. A decoration missing from the map is taken off at once, since nothing would call back
  // for it.
  auto counter = std::make_shared<int>(0);
  bool result = false;
  if (decorations) {
    result = true;
    *counter += static_cast<int>(decorations->size());
    for (DecorationInfo* d : *decorations) {
      MapUnlockObject* deco = levelMap.Get() ? levelMap.Get()->GetUnlockObject(d->Name()) : nullptr;
      if (deco) {
        engine::Log::Info("unlock effect:" + d->Name());
        StartRoutine(deco->Unlock([counter] { --*counter; }));
      } else {
        engine::Log::Error("cant find unlock:" + d->Name());
        --*counter;
      }
    }
    // Tracked only if at least one decoration effect is still pending; the fish are added to the
    // counter afterwards and do not trigger it.
    if (*counter > 0) Ports::Tracking().LogLevelClear("map_decor_display");
  }
  if (fishes) {
    ++*counter;
    Ports::Aquarium().UnlockFishByLevel(newLevel, [counter] { --*counter; });
  }
  // With nothing pending, the finish callback follows in the same step, without the 0.3 second
  // pause.
  if (*counter > 0) {
    engine::WaitUntil all([counter] { return *counter <= 0; });
    co_await all;
    co_await engine::WaitSeconds{0.3};
  }
  engine::Log::Info("TryToUnlock onFinish");
  if (onFinish) onFinish(result);
}

// Clicks each unlocked decoration of the level on the player's behalf and ends when all clicks
// have called back. Locked or missing ones are taken off the counter. Click has to call its
// callback in every case, or the wait below never ends.
engine::Routine LevelMapManager::TryToTakeDecoReward(int newLevel) {
  LevelMapLogic* logic = LevelMapLogic::Instance();
  const std::vector<DecorationInfo*>* decorations = logic ? logic->GetDecorationByLevel(newLevel) : nullptr;
  if (!decorations) {
    engine::Log::Info("Take onFinish");
    co_return;
  }
  auto counter = std::make_shared<int>(static_cast<int>(decorations->size()));
  for (DecorationInfo* d : *decorations) {
    MapUnlockObject* deco = levelMap.Get() ? levelMap.Get()->GetUnlockObject(d->Name()) : nullptr;
    if (deco && d->IsUnlock()) {
      deco->Click([counter] { --*counter; }, "auto");
    } else {
      engine::Log::Error("cant find unlock:" + d->Name());
      --*counter;
    }
  }
  engine::WaitUntil all([counter] { return *counter <= 0; });
  co_await all;
  // This pause comes even when no decoration was clicked, as long as the level has a decoration
  // list.
  co_await engine::WaitSeconds{0.5};
  engine::Log::Info("Take onFinish");
}

void LevelMapManager::TouchBegan(const engine::PointerEventData& e) {
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->OnBeginDrag(e);
}

void LevelMapManager::TouchMoved(const engine::PointerEventData& e) {
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->OnDrag(e);
}

void LevelMapManager::TouchEnded(const engine::PointerEventData& e) {
  if (engine::ScrollRect2D* scroll = ScrollView.Get()) scroll->OnEndDrag(e);
}

void LevelMapManager::ApplyRipple() {
  if (RippleWaterNormal* ripple = RippleEffect.Get()) ripple->OnClickScreen();
}

// Prepares the objects a tutorial step points at. An object that already has a highlight component
// keeps it, so repeated steps do not stack components; its callback and button scale are set anew
// each time.
std::vector<VIntroSceneHighlight*> LevelMapManager::FindSceneObjects(const VIntroStep& step) {
  std::vector<VIntroSceneHighlight*> out;
  for (engine::GameObject* object : FindSceneObjects(static_cast<int>(step.Mask), step.MaskParam)) {
    auto* lift = object->GetComponent<VIntroSceneHighlight>();
    if (!lift) lift = object->AddComponent<VIntroSceneHighlight>();
    engine::Ref<MapUnlockObject> deco(object->GetComponent<MapUnlockObject>());
    // Holds a Ref because the chapter may be replaced while the highlight is still shown; a tap
    // then does nothing.
    lift->FakeCallback = [deco] {
      if (MapUnlockObject* d = deco.Get()) d->Click(nullptr, "");
    };
    lift->FakeButtonScale = 1.5f;
    out.push_back(lift);
  }
  return out;
}

// The ripple plays for any click, whether or not something is hit. The hit object is only
// returned; acting on it is left to the caller.
engine::GameObject* LevelMapManager::OnClick(const engine::PointerEventData& e) {
  ApplyRipple();
  const engine::Camera* camera = BgCamera.Get();
  if (!camera) return nullptr;
  engine::Vector3 world = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  LevelMap* map = levelMap.Get();
  engine::BoxCollider2D* hit = map ? engine::Physics2D::OverlapPoint(map->gameObject(), {world.x, world.y}) : nullptr;
  return hit ? &hit->gameObject() : nullptr;
}

// Supports only the decoration mask and gives an empty list for others. The parameter is a level
// number, and only that level's reward decorations that are present on the map are returned.
std::vector<engine::GameObject*> LevelMapManager::FindSceneObjects(int mask, const std::string& maskParam) {
  std::vector<engine::GameObject*> out;
  if (mask != kMapDecorationMask) return out;
  int level = 0;
  const char* end = maskParam.data() + maskParam.size();
  // The whole text has to be a number: for "12a" parsing stops before the "a", short of the end,
  // and the parameter is rejected.
  if (maskParam.empty() || std::from_chars(maskParam.data(), end, level).ptr != end) {
    engine::Log::Warning("[LevelMapManager] tutorial mask parameter is no level number: " + maskParam.substr(0, 40));
    return out;
  }
  LevelMapLogic* logic = LevelMapLogic::Instance();
  const std::vector<DecorationInfo*>* decorations = logic ? logic->GetDecorationByLevel(level) : nullptr;
  LevelMap* map = levelMap.Get();
  if (!decorations || !map) return out;
  for (DecorationInfo* d : *decorations)
    if (MapUnlockObject* deco = map->GetUnlockObject(d->Name()); deco && deco->Info && deco->Info->IsReward())
      out.push_back(&deco->gameObject());
  return out;
}
